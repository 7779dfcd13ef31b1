#!/bin/bash
# Runs the installer under Wine. Sets up the machine, builds the 64-bit programs, prepares a Wine
# prefix (build/run-prefix) with the package folder "C:\ORVEN Velor Printer 4.X" laid out, and
# starts Marvane.exe. Without a display it runs on a virtual one and saves a screenshot of the
# installer's window as build/run/marvane.png.
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/x86_64" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-x86_64.cmake" >/dev/null
cmake --build "$top/build/x86_64" -j "$(nproc)" --target Marvane

export WINEPREFIX="$top/build/run-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$top/tests/support/make-template-prefix.sh" "$WINEPREFIX"
fi
out="$top/build/run"
mkdir -p "$out"

if [ -n "$DISPLAY" ]; then
  exec /usr/lib/wine/wine64 "$top/build/x86_64/bin/Marvane.exe"
fi

# No display: a virtual one, a screenshot of the running installer, then the end of the session.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  /usr/lib/wine/wine64 explorer /desktop=velor,1024x768 "$1" &
  sleep 12
  import -window root "$2/marvane.png"
  /usr/lib/wine/wineserver -k
' run "$top/build/x86_64/bin/Marvane.exe" "$out"
echo "screenshot: $out/marvane.png"
