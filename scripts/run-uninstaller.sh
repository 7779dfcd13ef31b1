#!/bin/bash
# Runs the uninstaller under Wine. Sets up the machine and builds the 64-bit uninstaller and
# installer with their driver programs. Uses the Wine prefix build/run-prefix when the spooler
# there lists a printer of the family, as scripts/run-installer.sh leaves it; otherwise prepares
# it afresh the same way, with one install of "ORVEN KRM520" on "LPT1:" driven through the
# installer's windows on a virtual display (its pictures in build/run/install-NAME.png). Then
# starts Unmarvane.exe. With a display the uninstaller is yours to use. Without one, it runs on a
# virtual display and one removal of every listed printer is driven through its windows, the
# restart question answered No: a picture of each dialog goes to build/run/uninstall-NAME.png, and
# the spooler's printers are printed before and after. Ctrl+C ends all the command started.
set -e
. "$(dirname "$0")/common.sh"
end_on_signals
build="$top/build/x86_64"
build_64 "$build" "Unmarvane.exe, Marvane.exe and their driver programs" Unmarvane uninstall_demo Marvane install_demo

export WINEPREFIX="$top/build/run-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
out="$top/build/run"

# True when the prefix's spooler lists a printer of the family. Asked without a display, and the
# Wine server is ended afterwards: one started without the display would show no window on it.
family_printer_listed() {
  [ -f "$WINEPREFIX/system.reg" ] || return 1
  local rc=0
  env -u DISPLAY /usr/lib/wine/wine64 "$build/bin/uninstall_demo.exe" --family-printer 2>/dev/null || rc=$?
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  return $rc
}

step "Looking for a printer of the family in $(shown "$WINEPREFIX") ..."
if ! in_group family_printer_listed; then
  fresh_run_prefix
  step "One install on a virtual display, as scripts/run-installer.sh makes it without a display ..."
  scripted_install "$build" "$out"
fi
if [ -n "$DISPLAY" ]; then
  step "Starting Unmarvane.exe on $DISPLAY ..."
  in_group /usr/lib/wine/wine64 "$build/bin/Unmarvane.exe"
  exit
fi
step "No display: one removal on a virtual display, a picture of each dialog in $(shown "$out") ..."
rm -f "$out"/uninstall-*.png
in_group on_virtual_display cut_windows "$out" "$build/bin/uninstall_demo.exe"
