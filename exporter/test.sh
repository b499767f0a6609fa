#!/bin/bash
# Builds Pellex for both targets and runs all its tests:
#   exporter/test.sh [BUILD_FOLDER]      (default: exporter/build)
# The Linux shared object is built with -m32 and tested by a 32-bit test host
# (under qemu-i386 where the kernel runs no 32-bit programs); the Windows DLL is
# cross-built and its export table checked; every written .X file is read back
# with assimp and with Irrlicht. The DLL's Windows system calls are tested under
# 64-bit Wine (see below). Needs cmake, g++-multilib, g++-mingw-w64-i686,
# g++-mingw-w64-x86-64-posix, wine64, the googletest sources in
# /usr/src/googletest, assimp-utils, libirrlicht-dev, and qemu-user on such kernels.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${1:-$source_dir/build}
jobs=2

for target in linux:linux-i386.cmake windows:mingw-i686.cmake; do
    dir=$build_dir/${target%%:*}
    cmake -S "$source_dir" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/${target#*:}" >/dev/null
    cmake --build "$dir" -j "$jobs"
done
ctest --test-dir "$build_dir/linux" --output-on-failure

# The DLL's Windows system calls (saving, clearing leftovers, the entity file, the message box) under
# Wine. Where the kernel runs no 32-bit code (why the host tests may run under qemu-i386) no 32-bit
# Windows program runs either, Wine's included; the code does not depend on the word size, so this
# test is built for 64-bit Windows from the DLL's sources.
windows_dir=$build_dir/windows-x64
windows_tests=$windows_dir/pellex_windows_tests.exe
windows_cxx=(x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -isystem /usr/src/googletest/googletest/include
             -I/usr/src/googletest/googletest)
windows_sources=("$source_dir/tests/windows_platform_test.cpp" "$source_dir/src/platform_windows.cpp"
                 "$source_dir/src/output_file.cpp" "$source_dir/src/entity_file.cpp" "$source_dir/src/animation_slots.cpp")
mkdir -p "$windows_dir"
for part in gtest-all gtest_main; do
    [ -f "$windows_dir/$part.o" ] ||
        "${windows_cxx[@]}" -c "/usr/src/googletest/googletest/src/$part.cc" -o "$windows_dir/$part.o"
done
if [ ! -f "$windows_tests" ] || [ -n "$(find "${windows_sources[@]}" "$source_dir/src"/*.h -newer "$windows_tests")" ]; then
    "${windows_cxx[@]}" -Wall -Wextra -Werror -I"$source_dir/src" "$windows_dir"/gtest-all.o "$windows_dir"/gtest_main.o \
        "${windows_sources[@]}" -o "$windows_tests"
fi
wine=$(readlink -f "$(command -v wine64 || echo /usr/lib/wine/wine64)")
wineserver=$(dirname "$wine")/wineserver
# A throw-away prefix whose windows (the message box) live on the null driver, without a debugger.
export WINEPREFIX=$build_dir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/pellex-prefix-ready" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
    "$wine" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
    "$wineserver" -k 2>/dev/null || true  # the desktop starts again on the null driver
    touch "$WINEPREFIX/pellex-prefix-ready"
fi
"$wine" "$windows_tests" --gtest_brief=1

# The entity file reader takes files from outside: a short fuzz run on this machine's own word size
# (the reader does not depend on the host's 32-bit layout).
fuzz=$build_dir/entity_file_fuzz
fuzz_sources=("$source_dir/fuzz/entity_file_fuzz.cpp" "$source_dir/src/entity_file.cpp"
              "$source_dir/src/animation_slots.cpp" "$source_dir/src/platform_posix.cpp")
if [ ! -x "$fuzz" ] || [ -n "$(find "${fuzz_sources[@]}" "$source_dir/src"/*.h -newer "$fuzz")" ]; then
    clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$source_dir/src" "${fuzz_sources[@]}" -o "$fuzz"
fi
corpus=$(mktemp -d)
"$fuzz" -max_total_time=10 -artifact_prefix="$build_dir/" "$corpus" "$source_dir/fuzz/seeds" >"$corpus.log" 2>&1 ||
    { cat "$corpus.log"; echo "entity file fuzz run failed; the input is in $build_dir/"; exit 1; }
echo "entity file fuzz: $(grep -o 'Done [0-9]* runs' "$corpus.log"), no failure"
rm -rf "$corpus" "$corpus.log"
