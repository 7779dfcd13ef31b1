#!/bin/bash
# Configures and builds the 32-bit (shipped) and 64-bit (tested) Windows builds, and the native
# build of the portable cores. Build folders: build/i686, build/x86_64, build/native.
set -e
. "$(dirname "$0")/common.sh"
step "Building the 32-bit programs in build/i686 ..."
configure i686 "$top/build/i686"
cmake --build "$top/build/i686" -j "$jobs"
step "Building the 64-bit programs and their tests in build/x86_64 ..."
configure x86_64 "$top/build/x86_64"
cmake --build "$top/build/x86_64" -j "$jobs"
step "Building the native tests in build/native ..."
cmake -S "$top" -B "$top/build/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$top/build/native" -j "$jobs"
