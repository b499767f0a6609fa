#!/bin/bash
# Builds Pellex for both targets and runs all its tests:
#   exporter/test.sh [BUILD_FOLDER]      (default: exporter/build)
# The Linux shared object is built with -m32 and tested by a 32-bit test host
# (under qemu-i386 where the kernel runs no 32-bit programs); the Windows DLL is
# cross-built and its export table checked; every written .X file is read back
# with assimp and with Irrlicht. Needs cmake, g++-multilib, g++-mingw-w64-i686,
# the googletest sources in /usr/src/googletest, assimp-utils, libirrlicht-dev,
# and qemu-user on such kernels.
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
