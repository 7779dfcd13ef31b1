#!/bin/bash
# Configures and builds the 32-bit (shipped) and 64-bit (tested) Windows builds, and the native
# build of the portable cores. Build folders: build/i686, build/x86_64, build/native.
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
for arch in i686 x86_64; do
  cmake -S "$top" -B "$top/build/$arch" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-$arch.cmake" >/dev/null
  cmake --build "$top/build/$arch" -j "$jobs"
done
cmake -S "$top" -B "$top/build/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$top/build/native" -j "$jobs"
