#!/bin/bash
# Builds the Wine prefix that every end-to-end test starts from: a booted prefix with Wine's own
# fonts (wine-fonts.sh), the stand-in package folder laid out at C:\ORVEN Velor Printer 4.X and,
# when the path of the build's Flarix.ocx is given and the file is built, the Flarix control
# registered in it (the logo tools create it by its ProgID).
#   make-template-prefix.sh PREFIX [OCX]           builds PREFIX anew
#   make-template-prefix.sh --update PREFIX [OCX]  keeps PREFIX when it is built, builds it when it
#       is not, and registers OCX in it when it lacks the control (a template made before the
#       control was built)
set -e
update=
if [ "$1" = "--update" ]; then
  update=1
  shift
fi
prefix="$1"
ocx="$2"
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# True when the prefix's saved registry holds the control's ProgID.
control_registered() {
  grep -qiF '[Software\\Classes\\FLARIXLib.Flarix]' "$prefix/system.reg" 2>/dev/null
}

if [ -z "$update" ] || [ ! -f "$prefix/system.reg" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  "$here/wine-desktop.sh"
  if [ -x "$here/../../tools/make-package.sh" ]; then
    "$here/../../tools/make-package.sh" "$prefix/drive_c/ORVEN Velor Printer 4.X"
  fi
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  sleep 1
fi
# Wine's fonts, also into a template built before they were part of it.
"$here/wine-fonts.sh"

if [ -n "$ocx" ] && [ -f "$ocx" ] && ! control_registered; then
  /usr/lib/wine/wine64 regsvr32 /s "Z:${ocx//\//\\}"
  # The server writes the registry to system.reg when it ends.
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  timeout 60 /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
  if ! control_registered; then
    echo "make-template-prefix: registering $ocx in $prefix failed" >&2
    exit 1
  fi
fi
