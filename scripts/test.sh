#!/bin/bash
# Sets up the machine, builds everything and runs every test: the native sanitizer build's tests
# and the 64-bit Windows tests under wine64 on a virtual display.
set -e
. "$(dirname "$0")/common.sh"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
status=0
step "Running the native tests in build/native ..."
ctest --test-dir "$top/build/native" --output-on-failure -j "$(nproc)" || status=1
export WINEDEBUG=-all
step "Running the Windows tests under Wine in build/x86_64 ..."
if [ -z "$DISPLAY" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$top/build/x86_64" --output-on-failure -j "${TEST_JOBS:-4}" || status=1
else
  ctest --test-dir "$top/build/x86_64" --output-on-failure -j "${TEST_JOBS:-4}" || status=1
fi
exit $status
