#!/bin/bash
# The run commands' shared steps (scripts/common.sh) against Wine servers and a program that hangs:
# - Ctrl+C ends the Wine server of the command's own prefix, and never that of the WINEPREFIX the
#   user's shell exports, also before the command has set its own;
# - cut_windows' guard ends a program that hangs (PROBE, which starts a copy of itself that shares
#   its output) with its Wine server, so that cut_windows returns, says so and leaves no process
#   of the prefix behind.
#   run_commands_test.sh PROBE
probe="$1"
common="$(cd "$(dirname "$0")/../.." && pwd)/scripts/common.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velor-run-commands.XXXXXX") || exit 1
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
status=0
servers=()
finish() {
  local p
  for p in "${servers[@]}"; do kill -KILL "$p" 2>/dev/null; done
  for p in "$tmp"/*-prefix; do WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null; done
  rm -rf "$tmp"
}
trap finish EXIT
wrong() {
  echo "WRONG: $*"
  status=1
}

# A Wine server of the prefix $1 that runs until it is ended; its process id in $server.
start_server() {
  mkdir -p "$1"
  WINEPREFIX="$1" /usr/lib/wine/wineserver -f -p </dev/null >/dev/null 2>&1 &
  server=$!
  servers+=("$server")
}

# The processes that have the prefix $1 in their environment, one line each.
prefix_processes() {
  local env pid
  for env in /proc/[0-9]*/environ; do
    pid="${env#/proc/}"
    pid="${pid%/environ}"
    { tr '\0' '\n' <"$env"; } 2>/dev/null | grep -qxF "WINEPREFIX=$1" &&
      echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)"
  done
}

# A run command that waits for a step (its own prefix, when given, set before), interrupted by
# Ctrl+C from a shell whose WINEPREFIX is the user's.
user="$tmp/user-prefix"
own="$tmp/own-prefix"
cat >"$tmp/command.sh" <<'COMMAND'
. "$1"
end_on_signals
[ -n "$2" ] && use_prefix "$2"
echo ready >"$3"
in_group sleep 60
COMMAND
for case in "before its own prefix" "with its own prefix"; do
  start_server "$user"
  user_server=$server
  own_prefix=
  if [ "$case" = "with its own prefix" ]; then
    start_server "$own"
    own_server=$server
    own_prefix="$own"
  fi
  rm -f "$tmp/ready"
  set -m
  WINEPREFIX="$user" bash "$tmp/command.sh" "$common" "$own_prefix" "$tmp/ready" >/dev/null 2>&1 &
  command=$!
  set +m
  for i in {1..50}; do [ -f "$tmp/ready" ] && break; sleep 0.1; done
  sleep 0.5
  kill -INT "$command"
  wait "$command"
  rc=$?
  [ $rc -eq 130 ] || wrong "Ctrl+C $case: the command ended with $rc, not 130"
  sleep 1
  if kill -0 "$user_server" 2>/dev/null; then
    echo "ok: Ctrl+C $case leaves the Wine server of the user's WINEPREFIX running"
  else
    wrong "Ctrl+C $case ended the Wine server of the user's WINEPREFIX"
  fi
  if [ -n "$own_prefix" ]; then
    if kill -0 "$own_server" 2>/dev/null; then
      wrong "Ctrl+C $case left the Wine server of the command's prefix running"
    else
      echo "ok: Ctrl+C $case ends the Wine server of the command's prefix"
    fi
  fi
  WINEPREFIX="$user" /usr/lib/wine/wineserver -k 2>/dev/null
  wait "$user_server" 2>/dev/null
done

# The guard, 20 seconds long (a program's first start in a prefix may take several under load),
# against a program that hangs with a copy of itself holding its output.
prefix="$tmp/hang-prefix"
mkdir -p "$prefix"
WINEPREFIX="$prefix" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w
start=$SECONDS
WINEPREFIX="$prefix" VELOR_RUN_LIMIT=20 timeout -k 5 120 \
  bash -c '. "$0"; cut_windows "$1" "$2"' "$common" "$tmp/pictures" "$probe" >"$tmp/log" 2>&1
rc=$?
took=$((SECONDS - start))
if ! grep -q 'copy started' "$tmp/log"; then
  wrong "the probe did not start its copy; cut_windows' output:"
  cat "$tmp/log"
elif [ $rc -ne 124 ] || [ $took -ge 90 ] ||
     ! grep -q '^hang_probe.exe did not end within 20 seconds' "$tmp/log"; then
  wrong "cut_windows with a 20-second guard on a program that hangs ended with $rc after $took s; its output:"
  cat "$tmp/log"
else
  echo "ok: the guard ended a program that hangs: cut_windows returned 124 after $took s and said so"
fi
for i in {1..20}; do
  left=$(prefix_processes "$prefix")
  [ -z "$left" ] && break
  sleep 0.5
done
if [ -n "$left" ]; then
  wrong "processes of the prefix left after cut_windows returned:"
  echo "$left"
else
  echo "ok: no process of the prefix is left"
fi
exit $status
