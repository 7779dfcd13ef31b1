#!/bin/bash
# Starts a logo tool under Wine: run-logotool.sh [TessleMaker.exe | Flarix.exe] (default
# TessleMaker.exe). Builds the tool, the Flarix control (Flarix.ocx), a small printer helper and a
# window picture helper in build/x86_64-logotool, prepares the Wine prefix build/logotool-prefix once
# (Wine's fonts, the control registered, a printer "ORVEN KRM520" on LPT1:, which Wine maps to the
# file build/logotool-port.prn), copies the tool to C:\logotool (its logo list file lives beside it)
# and starts it there. With a display the tool is yours to use, in a window of its own. Without one
# it runs in a Wine desktop on a virtual display: a picture of its window goes to
# build/run/TOOL.png, and the tool and its Wine server are ended. Ctrl+C ends all the command
# started.
set -e
. "$(dirname "$0")/common.sh"
tool="${1:-TessleMaker.exe}"
case "$tool" in
  TessleMaker.exe|Flarix.exe) ;;
  *) echo "usage: $0 [TessleMaker.exe|Flarix.exe]" >&2; exit 2 ;;
esac
end_on_signals
build="$top/build/x86_64-logotool"
build_options=(-DVELOR_TEST_GROUPS="logomaker;screenshots")
build_64 "$build" "$tool, Flarix.ocx and two helpers" "${tool%.exe}" flarix_ocx add_test_printer window_shot

prefix="$top/build/logotool-prefix"
port="$top/build/logotool-port.prn"
prepare_prefix() {
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  /usr/lib/wine/wine64 regsvr32 /s "$build/bin/Flarix.ocx"
  /usr/lib/wine/wine64 "$build/bin/add_test_printer.exe" "ORVEN KRM520" "$port"
  "$top/tests/support/wine-fonts.sh"
  # The server writes the registry to the prefix's files when it ends.
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null || true
}
# The prefix is made beside its place and takes its name only when all of it is done: a prefix
# under that name is ready. One left half made (by a power cut, say) is made anew.
if [ ! -f "$prefix/system.reg" ]; then
  step "Preparing the Wine prefix $(shown "$prefix") (first run only) ..."
  rm -rf "$prefix.part"
  unfinished="$prefix.part"
  use_prefix "$prefix.part"
  in_group prepare_prefix
  rm -rf "$prefix"
  mv "$prefix.part" "$prefix"
  unfinished=
fi
use_prefix "$prefix"
# Wine's fonts, also into a prefix prepared before they were part of it, or whose copy of them
# was interrupted (only the missing ones are copied).
"$top/tests/support/wine-fonts.sh"
folder="$WINEPREFIX/drive_c/logotool"
mkdir -p "$folder"
cp "$build/bin/$tool" "$folder/"
echo "The printer's bytes go to $port"
if [ -n "$DISPLAY" ]; then
  step "Starting C:\\logotool\\$tool ($folder) on $DISPLAY ..."
  in_group /usr/lib/wine/wine64 "C:\\logotool\\$tool"
  exit
fi

step "No display: starting C:\\logotool\\$tool ($folder) on a virtual display for a picture of its window ..."
# Only the picture helper, and the tool it starts, open their windows in a Wine desktop.
"$top/tests/support/wine-desktop.sh" window_shot.exe
if ! in_group on_virtual_display cut_windows "$top/build/run" "$build/bin/window_shot.exe" "C:\\logotool\\$tool" "${tool%.exe}"; then
  echo "run-logotool: no picture of $tool's window was taken" >&2
  exit 1
fi
step "$tool and its Wine server have ended."
