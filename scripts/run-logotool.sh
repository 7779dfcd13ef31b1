#!/bin/bash
# Starts a logo tool under Wine: run-logotool.sh [TessleMaker.exe | Flarix.exe] (default
# TessleMaker.exe). Builds the tool, the Flarix control (Flarix.ocx) and a small printer helper in
# build/x86_64-logotool, prepares the Wine prefix build/logotool-prefix once (Wine's fonts, the
# control registered, a printer "ORVEN KRM520" on LPT1:, which Wine maps to the file
# build/logotool-port.prn), copies the tool to C:\logotool (its logo list file lives beside it)
# and starts it there, on a virtual display when there is none.
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-TessleMaker.exe}"
case "$tool" in
  TessleMaker.exe|Flarix.exe) ;;
  *) echo "usage: $0 [TessleMaker.exe|Flarix.exe]" >&2; exit 2 ;;
esac
"$top/scripts/setup.sh"
build="$top/build/x86_64-logotool"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-x86_64.cmake" \
      -DVELOR_TEST_GROUPS=logomaker >/dev/null
cmake --build "$build" -j4 --target "${tool%.exe}" flarix_ocx add_test_printer

export WINEPREFIX="$top/build/logotool-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
port="$top/build/logotool-port.prn"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  /usr/lib/wine/wine64 regsvr32 /s "$build/bin/Flarix.ocx"
  /usr/lib/wine/wine64 "$build/bin/add_test_printer.exe" "ORVEN KRM520" "$port"
fi
"$top/tests/support/wine-fonts.sh"
mkdir -p "$WINEPREFIX/drive_c/logotool"
cp "$build/bin/$tool" "$WINEPREFIX/drive_c/logotool/"
echo "The printer's bytes go to $port"
if [ -n "$DISPLAY" ]; then
  exec /usr/lib/wine/wine64 "C:\\logotool\\$tool"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" /usr/lib/wine/wine64 "C:\\logotool\\$tool"
