#!/bin/bash
# Builds Pellex for both targets and runs all its tests:
#   exporter/test.sh [BUILD_FOLDER]      (default: exporter/build)
# The Linux shared object is built with -m32 and tested by a 32-bit test host;
# the Windows DLL is cross-built and its export table checked. Needs g++-multilib,
# g++-mingw-w64-i686, cmake, googletest sources in /usr/src/googletest and assimp-utils.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${1:-$source_dir/build}
jobs=2

configure() {
    local dir=$1 toolchain=$2
    if [[ ! -f $dir/CMakeCache.txt ]]; then
        cmake -S "$source_dir" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/$toolchain" >/dev/null
    fi
}

configure "$build_dir/linux" linux-i386.cmake
configure "$build_dir/windows" mingw-i686.cmake
cmake --build "$build_dir/linux" -j "$jobs"
cmake --build "$build_dir/windows" -j "$jobs"
ctest --test-dir "$build_dir/linux" --output-on-failure
