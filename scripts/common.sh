# Sourced by the scripts in this folder, not run: the repository's top folder, the line before each
# step that takes a while, the 64-bit build of named programs, and pictures of windows taken on a
# virtual display.
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"

# Announces a step that takes a while.
step() {
  echo "== $*"
}

# A path below the top folder as the user's messages show it.
shown() {
  echo "${1#"$top"/}"
}

# configure ARCH FOLDER [CMAKE-OPTION...]: configures a Windows build (i686 or x86_64, Release).
# (A folder configured before has its toolchain already: cmake would warn that it is given again.)
configure() {
  local arch="$1" build="$2"
  shift 2
  cmake --no-warn-unused-cli -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-$arch.cmake" "$@" >/dev/null
}

# build_64 FOLDER WHAT TARGET...: sets up the machine and builds the targets of the 64-bit build
# in FOLDER (further cmake options in the array build_options); WHAT names them for the user.
build_64() {
  local build="$1" what="$2"
  shift 2
  "$top/scripts/setup.sh"
  step "Building $what in $(shown "$build") ..."
  configure x86_64 "$build" "${build_options[@]}"
  cmake --build "$build" -j "$jobs" --target "$@"
}

# on_virtual_display COMMAND [ARG...]: runs a command, or a function of this file, on a virtual
# display of its own (1280 x 1024).
on_virtual_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '. "$0"; "$@"' "${BASH_SOURCE[0]}" "$@"
}

# cut_windows DIR PROGRAM [ARG...]: runs a Windows program of the prefix $WINEPREFIX on the display
# and takes the pictures it announces (tests/screenshots/shot.h): each window is cut out of the
# display into DIR/NAME.png, and the program is told so. Its other lines are passed on. The
# prefix's Wine desktop (tests/support/wine-desktop.sh) lies at the display's top left corner: a
# window's rectangle on the screen is its place on the display. Ends the prefix's Wine server
# before (one started without the display would show no window on it) and afterwards. Fails when
# the program fails, does not end within ten minutes, or a picture could not be taken.
cut_windows() {
  local dir="$1" from to pid line name x y w h screen rc=0
  shift
  mkdir -p "$dir"
  /usr/lib/wine/wineserver -k 2>/dev/null
  coproc driver { timeout -k 10 600 /usr/lib/wine/wine64 "$@"; }
  pid=$driver_PID
  # Own copies of the pipes: bash closes the coprocess's when it ends.
  exec {from}<&"${driver[0]}" {to}>&"${driver[1]}"
  screen=$(mktemp --suffix=.png)
  while IFS= read -r line <&$from; do
    line="${line%$'\r'}"
    case "$line" in
      "shot "*)
        read -r _ name x y w h <<<"$line"
        # No time stamps in the file: a picture that did not change stays the same file.
        if import -window root "$screen" &&
           convert "$screen" -crop "${w}x${h}+${x}+${y}" +repage -strip \
                   -define png:exclude-chunks=date,time "$dir/$name.png"; then
          echo "$dir/$name.png (${w}x${h})"
        else
          echo "$name.png could not be taken" >&2
          rc=1
        fi
        echo taken >&$to ;;
      *) echo "$line" ;;
    esac
  done
  wait "$pid" || rc=$?
  [ "$rc" -eq 124 ] && echo "$(basename "$1") did not end within ten minutes" >&2
  rm -f "$screen"
  /usr/lib/wine/wineserver -k
  return $rc
}
