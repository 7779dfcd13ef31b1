#!/bin/bash
# Retakes the pictures in docs/. Builds the 64-bit programs, Flarix.ocx and the screenshot driver
# in build/x86_64, prepares one fresh Wine prefix build/screenshots-prefix for all the pictures, as
# the tests' template is made (Wine's fonts, the Flarix control registered, the stand-in package
# folder), with a printer "ORVEN KRM520" on LPT1:, which Wine maps to the file
# build/screenshots-port.prn, and runs the driver (tests/screenshots/) on a virtual display of its
# own: it brings the installer and the two logo tools to each picture's state and gives the window's
# place, which is cut out of the display into docs/NAME.png. Ctrl+C ends all the command started.
set -e
. "$(dirname "$0")/common.sh"
end_on_signals
build="$top/build/x86_64"
build_64 "$build" "the programs and the screenshot driver" screenshot_driver add_test_printer

use_prefix "$top/build/screenshots-prefix"
export VELOR_SOURCE_DIR="$top"
fresh_run_prefix "$build/bin/Flarix.ocx"
step "Adding the printer \"ORVEN KRM520\" on LPT1: ..."
in_group /usr/lib/wine/wine64 "$build/bin/add_test_printer.exe" "ORVEN KRM520" "$top/build/screenshots-port.prn"

step "Taking the pictures on a virtual display ..."
in_group on_virtual_display cut_windows "$top/docs" "$build/bin/screenshot_driver.exe"
