#!/bin/bash
# Retakes the pictures in docs/. Builds the 64-bit programs, Flarix.ocx and the screenshot driver
# in build/x86_64, prepares a fresh Wine prefix build/screenshots-prefix as the tests' template is
# made (Wine's fonts, the Flarix control registered, the stand-in package folder) with a printer
# "ORVEN KRM520" on LPT1:, which Wine maps to the file build/screenshots-port.prn, and runs the
# driver (tests/screenshots/) on a virtual display of its own: it brings the installer and the two
# logo tools to each picture's state and gives the window's place, which is cut out of the display
# into docs/NAME.png.
set -e
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
build="$top/build/x86_64"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-x86_64.cmake" >/dev/null
cmake --build "$build" -j4 --target screenshot_driver add_test_printer

export WINEPREFIX="$top/build/screenshots-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export VELOR_SOURCE_DIR="$top"
"$top/tests/support/make-template-prefix.sh" "$WINEPREFIX" "$build/bin/Flarix.ocx"

# Runs on the virtual display: adds the printer, then answers each "shot NAME LEFT TOP WIDTH
# HEIGHT" of the driver with the picture and a line back. The prefix's Wine desktop
# (tests/support/wine-desktop.sh) lies at the display's top left corner: a window's rectangle on
# the screen is its place on the display.
take_pictures() {
  build="$1" docs="$2" port="$3"
  /usr/lib/wine/wine64 "$build/bin/add_test_printer.exe" "ORVEN KRM520" "$port"
  coproc driver { /usr/lib/wine/wine64 "$build/bin/screenshot_driver.exe"; }
  pid=$driver_PID
  # Own copies of the pipes: bash closes the coprocess's when it ends.
  exec {from}<&"${driver[0]}" {to}>&"${driver[1]}"
  screen=$(mktemp --suffix=.png)
  rc=0
  while IFS= read -r line <&$from; do
    line="${line%$'\r'}"
    case "$line" in
      "shot "*)
        read -r _ name x y w h <<<"$line"
        # No time stamps in the file: a picture that did not change stays the same file.
        if import -window root "$screen" &&
           convert "$screen" -crop "${w}x${h}+${x}+${y}" +repage -strip \
                   -define png:exclude-chunks=date,time "$docs/$name.png"; then
          echo "$docs/$name.png (${w}x${h})"
        else
          echo "screenshots: $name.png could not be taken" >&2
          rc=1
        fi
        echo taken >&$to ;;
      *) echo "$line" ;;
    esac
  done
  wait "$pid" || rc=$?
  rm -f "$screen"
  /usr/lib/wine/wineserver -k
  return $rc
}
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f take_pictures); take_pictures \"\$@\"" \
  take_pictures "$build" "$top/docs" "$top/build/screenshots-port.prn"
