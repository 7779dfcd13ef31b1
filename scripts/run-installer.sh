#!/bin/bash
# Runs the installer under Wine. Sets up the machine, builds the 64-bit installer and its driver
# program, prepares a fresh Wine prefix (build/run-prefix) with the stand-in package folder
# "C:\ORVEN Velor Printer 4.X", and starts Marvane.exe. With a display the installer is yours to
# use. Without one, it runs on a virtual display and one install of "ORVEN KRM520" on "LPT1:" is
# driven through its windows; a picture of each dialog goes to build/run/install-NAME.png, and the
# spooler's printers are printed at the end. Ctrl+C ends all the command started.
set -e
. "$(dirname "$0")/common.sh"
end_on_signals
build="$top/build/x86_64"
build_64 "$build" "Marvane.exe and its driver program" Marvane install_demo

use_prefix "$top/build/run-prefix"
fresh_run_prefix
if [ -n "$DISPLAY" ]; then
  step "Starting Marvane.exe on $DISPLAY ..."
  in_group /usr/lib/wine/wine64 "$build/bin/Marvane.exe"
  exit
fi
step "No display: one install on a virtual display, a picture of each dialog in $(shown "$top/build/run") ..."
scripted_install "$build" "$top/build/run"
