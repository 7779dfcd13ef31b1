#!/bin/bash
# Runs the uninstaller under Wine. Sets up the machine and builds the 64-bit uninstaller and
# installer with their driver programs. Uses the Wine prefix build/run-prefix when the spooler
# there lists a printer of the family, as scripts/run-installer.sh leaves it; when there is no
# prefix or its spooler lists no printer of the family, prepares it afresh the same way, with one
# install of "ORVEN KRM520" on "LPT1:" driven through the installer's windows on a virtual display
# (its pictures in build/run/install-NAME.png); any other failure of that check is told, and the
# prefix kept. Then starts Unmarvane.exe. With a display the uninstaller is yours to use. Without
# one, it runs on a virtual display and one removal of every listed printer is driven through its
# windows, the restart question answered No: a picture of each dialog goes to
# build/run/uninstall-NAME.png, and the spooler's printers are printed before and after. Ctrl+C
# ends all the command started.
set -e
. "$(dirname "$0")/common.sh"
end_on_signals
build="$top/build/x86_64"
build_64 "$build" "Unmarvane.exe, Marvane.exe and their driver programs" Unmarvane uninstall_demo Marvane install_demo

use_prefix "$top/build/run-prefix"
out="$top/build/run"

# The printer check: uninstall_demo.exe --family-printer, asked without a display, and the Wine
# server ended afterwards (one started without the display would show no window on it). Its
# status: 0 a printer of the family is listed, 10 none is.
check_family_printer() {
  local rc=0
  env -u DISPLAY /usr/lib/wine/wine64 "$build/bin/uninstall_demo.exe" --family-printer || rc=$?
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  return $rc
}

prefix_shown="$(shown "$WINEPREFIX")"
found=none
if [ -f "$WINEPREFIX/system.reg" ]; then
  step "Looking for a printer of the family in $prefix_shown ..."
  found=0
  in_group check_family_printer || found=$?
fi
case "$found" in
  0)
    echo "A printer of the family is in $prefix_shown." ;;
  none|10)
    if [ "$found" = none ]; then
      echo "No Wine prefix in $prefix_shown: preparing one with a printer of the family first."
    else
      echo "No printer of the family in $prefix_shown: installing one first."
    fi
    fresh_run_prefix
    step "One install on a virtual display, as scripts/run-installer.sh makes it without a display ..."
    scripted_install "$build" "$out" ;;
  *)
    echo "run-uninstaller: the printer check in $prefix_shown failed (uninstall_demo.exe --family-printer" \
         "ended with $found): the prefix is kept as it is; run the command again, or remove the folder" \
         "to have it prepared afresh" >&2
    exit 1 ;;
esac
if [ -n "$DISPLAY" ]; then
  step "Starting Unmarvane.exe on $DISPLAY ..."
  in_group /usr/lib/wine/wine64 "$build/bin/Unmarvane.exe"
  exit
fi
step "No display: one removal on a virtual display, a picture of each dialog in $(shown "$out") ..."
in_group on_virtual_display cut_windows "$out" "$build/bin/uninstall_demo.exe"
drop_older_pictures "$out" uninstall
