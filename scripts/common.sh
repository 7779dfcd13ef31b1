# Sourced by the scripts in this folder, not run: the repository's top folder, the line before each
# step that takes a while, the steps a command waits for and their end when it is interrupted, the
# 64-bit build of named programs, the scripted install, and pictures of windows taken on a virtual
# display.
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

# The process group of the step the command waits for (in_group); empty between steps.
group=
# A folder for the command's own files (the virtual display's key; "started", as old as the
# command), removed when it ends.
work=
# A Wine prefix the command is making (set while it is made): its Wine server is ended and the
# folder removed when the command fails or is interrupted before it is done.
unfinished=
# The Wine prefix the command uses (use_prefix): the only one whose Wine server it ends. A
# WINEPREFIX that the user's shell exports is not the command's until it sets its own.
own_prefix=

# end_on_signals: from here on Ctrl+C (SIGINT), SIGTERM and SIGHUP end the command at once and,
# with it, all it started: the step it waits for with every process of that step (the build, the
# virtual display, the window-picture helper) and the Wine server of the command's own prefix
# (use_prefix) with every program of that prefix. Also makes the command's work folder.
end_on_signals() {
  work=$(mktemp -d)
  touch "$work/started"
  trap clean_up EXIT
  trap 'end_all 130' INT
  trap 'end_all 143' TERM
  trap 'end_all 129' HUP
}

# Removes the work folder, and a prefix left unfinished once its Wine server has ended.
clean_up() {
  if [ -n "$unfinished" ]; then
    WINEPREFIX="$unfinished" /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX="$unfinished" timeout 30 /usr/lib/wine/wineserver -w 2>/dev/null || true
    rm -rf "$unfinished"
  fi
  rm -rf "$work"
}

# use_prefix PREFIX: from here on the command's Wine programs run in the Wine prefix PREFIX.
use_prefix() {
  own_prefix="$1"
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# end_all STATUS: ends the Wine server of the command's prefix with its programs and the current
# step's process group, waits until the step's processes are gone (the virtual display removes its
# lock files) and exits. The step is held meanwhile: it starts nothing more, and its programs do
# not see the virtual display go before they end.
end_all() {
  trap '' INT TERM HUP
  if [ -n "$group" ]; then
    # Ended here on purpose: not reported as killed.
    disown -a
    kill -STOP -- "-$group" 2>/dev/null || true
  fi
  if [ -n "$own_prefix" ] && [ -d "$own_prefix" ]; then
    WINEPREFIX="$own_prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  fi
  if [ -n "$group" ]; then
    kill -TERM -- "-$group" 2>/dev/null || true
    kill -CONT -- "-$group" 2>/dev/null || true
    local i
    for i in {1..50}; do
      kill -0 -- "-$group" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
  fi
  echo "== Interrupted: what this command started has ended." >&2
  exit "$1"
}

# in_group COMMAND [ARG...]: runs a command, or a function of the script, in a process group of
# its own with no input and waits for it; returns its status. A signal that the command's
# end_on_signals catches then ends the whole group at once, whatever its processes do with the
# signal themselves.
in_group() {
  local rc=0
  set -m
  "$@" </dev/null &
  group=$!
  set +m
  wait "$group" || rc=$?
  group=
  return $rc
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
  in_group cmake --build "$build" -j "$jobs" --target "$@"
}

# fresh_run_prefix [OCX]: prepares a fresh Wine prefix $WINEPREFIX as the tests' template is made:
# Wine's fonts, every program in a Wine desktop, the stand-in package folder
# "C:\ORVEN Velor Printer 4.X" and, when the path of a Flarix.ocx is given, the control registered.
# A prefix left half made, which would pass for a prepared one, is removed when the command ends.
fresh_run_prefix() {
  step "Preparing a fresh Wine prefix in $(shown "$WINEPREFIX") ..."
  unfinished="$WINEPREFIX"
  in_group "$top/tests/support/make-template-prefix.sh" "$WINEPREFIX" "$@"
  unfinished=
}

# scripted_install BUILD OUT: drives one install of "ORVEN KRM520" on "LPT1:" through the
# installer's windows (BUILD/bin/install_demo.exe) in $WINEPREFIX on a virtual display, a picture
# of each dialog in OUT/install-NAME.png; prints the spooler's printers at the end.
scripted_install() {
  in_group on_virtual_display cut_windows "$2" "$1/bin/install_demo.exe" || return
  drop_older_pictures "$2" install
}

# drop_older_pictures DIR SET: after a run that took the pictures DIR/SET-NAME.png, removes those
# of the set that it did not take (the run before took them in another course).
drop_older_pictures() {
  local picture
  for picture in "$1/$2"-*.png; do
    [ -f "$picture" ] && [ ! "$picture" -nt "$work/started" ] && rm -f "$picture"
  done
  return 0
}

# on_virtual_display COMMAND [ARG...]: runs a command, or a function of this file, on a virtual
# display of its own (1280 x 1024). Its key lies in the command's work folder when it has one.
on_virtual_display() {
  xvfb-run -a ${work:+-f "$work/Xauthority"} -s "-screen 0 1280x1024x24" \
           bash -c '. "$0"; "$@"' "${BASH_SOURCE[0]}" "$@"
}

# The seconds a program of cut_windows may take (VELOR_RUN_LIMIT; ten minutes when not given).
run_limit="${VELOR_RUN_LIMIT:-600}"

# cut_windows DIR PROGRAM [ARG...]: runs a Windows program of the prefix $WINEPREFIX on the display
# and takes the pictures it announces (tests/screenshots/shot.h): each window is cut out of the
# display into DIR/NAME.png, which replaces the picture of that name only once it is taken, and the
# program is told so. Its other lines are passed on. The prefix's Wine desktop
# (tests/support/wine-desktop.sh) lies at the display's top left corner: a window's rectangle on
# the screen is its place on the display. Ends the prefix's Wine server before (one started
# without the display would show no window on it) and afterwards. Fails when the program fails,
# does not end within $run_limit seconds (its guard then ends it), or a picture could not be taken.
cut_windows() {
  local dir="$1" from to reader pipe pid guard line name x y w h rc=0
  shift
  mkdir -p "$dir"
  # A picture whose taking was interrupted.
  rm -f "$dir"/.*.png.part
  /usr/lib/wine/wineserver -k 2>/dev/null
  # In the caller's process group: what ends the group ends the program too.
  coproc driver { /usr/lib/wine/wine64 "$@"; }
  pid=$driver_PID
  # Own copies of the pipes: bash closes the coprocess's when it ends.
  exec {from}<&"${driver[0]}" {to}>&"${driver[1]}"
  # The program's output pipe as the shell's own table names it (a program started by the shell
  # does not get these copies).
  reader=$BASHPID
  pipe=$(readlink "/proc/$reader/fd/$from")
  guard_run "$(basename "$1")" "$pipe" "$reader" {from}<&- {to}>&- </dev/null >&2 &
  guard=$!
  while IFS= read -r line <&$from; do
    line="${line%$'\r'}"
    case "$line" in
      "shot "*)
        read -r _ name x y w h <<<"$line"
        # No time stamps in the file: a picture that did not change stays the same file.
        if import -window root png:- |
           convert png:- -crop "${w}x${h}+${x}+${y}" +repage -strip \
                   -define png:exclude-chunks=date,time "png:$dir/.$name.png.part" &&
           mv -f "$dir/.$name.png.part" "$dir/$name.png"; then
          echo "$dir/$name.png (${w}x${h})"
        else
          rm -f "$dir/.$name.png.part"
          echo "$name.png could not be taken" >&2
          rc=1
        fi
        echo taken >&$to ;;
      *) echo "$line" ;;
    esac
  done
  exec {from}<&- {to}>&-
  wait "$pid" || rc=$?
  # The guard ends with 0 only when it has ended the program.
  kill "$guard" 2>/dev/null
  wait "$guard" && rc=124
  /usr/lib/wine/wineserver -k
  return $rc
}

# guard_run NAME PIPE READER: after $run_limit seconds ends the program NAME with every program of
# the prefix and its Wine server, and then whatever still holds the program's output pipe PIPE (as
# /proc shows it, "pipe:[INODE]") but its reader, the process READER, so that cut_windows reads to
# its end; ends with 0. Ends with 1 at once when it is terminated before.
guard_run() {
  local sleeper fd holder
  trap 'kill "$sleeper" 2>/dev/null; exit 1' TERM
  sleep "$run_limit" &
  sleeper=$!
  wait "$sleeper"
  trap '' TERM
  echo "$1 did not end within $run_limit seconds: it is ended with the Wine server of $WINEPREFIX"
  /usr/lib/wine/wineserver -k 2>/dev/null
  timeout 10 /usr/lib/wine/wineserver -w 2>/dev/null
  # Its holders by the pipe's own number (find matches a pattern: the brackets are quoted).
  if [[ "$2" =~ ^pipe:\[[0-9]+\]$ ]]; then
    for fd in $(find /proc/[0-9]*/fd -maxdepth 1 -lname "${2//[/\\[}" 2>/dev/null); do
      holder="${fd#/proc/}"
      holder="${holder%%/*}"
      [ "$holder" = "$3" ] || [ "$holder" = "$BASHPID" ] || kill -KILL "$holder" 2>/dev/null
    done
  fi
  exit 0
}
