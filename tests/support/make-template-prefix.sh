#!/bin/bash
# Builds the Wine prefix that every end-to-end test starts from: a booted prefix with the
# stand-in package folder laid out at C:\ORVEN Velor Printer 4.X.
set -e
prefix="$1"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
"$here/wine-desktop.sh"
if [ -x "$here/../../tools/make-package.sh" ]; then
  "$here/../../tools/make-package.sh" "$prefix/drive_c/ORVEN Velor Printer 4.X"
fi
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
sleep 1
