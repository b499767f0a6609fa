#!/bin/bash
# Builds Pellex for both targets and runs all its tests:
#   exporter/test.sh [BUILD_FOLDER]      (default: exporter/build)
# The Linux shared object is built with -m32 and tested by a 32-bit test host
# (under qemu-i386 where the kernel runs no 32-bit programs); the Windows DLL is
# cross-built and its export table checked; every written .X file is read back
# with assimp. Needs cmake, g++-multilib, g++-mingw-w64-i686, the googletest
# sources in /usr/src/googletest, assimp-utils, and qemu-user on such kernels.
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
