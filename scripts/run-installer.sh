#!/bin/bash
# Runs the installer under Wine. Sets up the machine, builds the 64-bit programs, prepares a fresh
# Wine prefix (build/run-prefix) with the stand-in package folder "C:\ORVEN Velor Printer 4.X", and
# starts Marvane.exe. With a display the installer is yours to use. Without one, it runs on a
# virtual display and one install of "ORVEN KRM520" on "LPT1:" is driven through its windows; a
# screenshot of each dialog goes to build/run/, and the spooler's printers are printed at the end.
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
build="$top/build/x86_64"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target Marvane install_demo

export WINEPREFIX="$top/build/run-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$top/tests/support/make-template-prefix.sh" "$WINEPREFIX"
out="$top/build/run"
rm -rf "$out"
mkdir -p "$out"

if [ -n "$DISPLAY" ]; then
  exec /usr/lib/wine/wine64 "$build/bin/Marvane.exe"
fi

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  out="$1"; demo="$2"
  /usr/lib/wine/wine64 "$demo" | while IFS= read -r line; do
    line="${line%$'"'"'\r'"'"'}"
    case "$line" in
      "dialog "*) name="${line#dialog }"; sleep 1; import -window root "$out/$name.png"; echo "screenshot: $out/$name.png" ;;
      *) echo "$line" ;;
    esac
  done
  /usr/lib/wine/wineserver -k
' run "$out" "$build/bin/install_demo.exe"
