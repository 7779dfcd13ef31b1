#!/bin/bash
# Lays out a stand-in for the package folder "C:\ORVEN Velor Printer 4.X": every subfolder and file
# the installer and the uninstaller copy, delete or register, each file holding one line of text
# that names it by its path inside the package (for example "WinXP\VLDRV4.DLL"), so a test can
# tell where a copied file came from. The real driver files are not part of this repository.
#
# Usage: tools/make-package.sh TARGET-FOLDER   (the folder is created; files in it are replaced)
set -e
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 TARGET-FOLDER" >&2
  exit 2
fi
top="$1"

# put FOLDER FILE...: creates FOLDER (a package path with backslashes) and its placeholder files.
put() {
  local folder="$1" unix file
  shift
  unix="$top/${folder//\\//}"
  mkdir -p "$unix"
  for file in "$@"; do
    printf '%s' "$folder\\$file" >"$unix/$file"
  done
}

# Universal printer driver files, the printer driver and its descriptions. One STDNAMES.GPD per
# folder serves both of its spellings (STDNAMES.GPD and StdNames.gpd): file names are not case
# sensitive on Windows, so a second file would only make the lookup ambiguous under Wine.
unidrv="UNIDRV.DLL UNIDRVUI.DLL UNIDRV.HLP UNIRES.DLL"
gpd="VLDRV4.GPD STDNAMES.GPD"
vldrv="VLDRV4.DLL VLDRV4E.DLL VLDRV4UI.DLL"

# The 23 code-page driver descriptions, in the order of the code-page table.
codepages="437 850 852 863 864 866 874 932 936 949 950 1250 1251 1252 1253 1254 1255 1256 1257 1258 737 857 858"
languages=""
for cp in $codepages; do languages="$languages VLDRV4_$cp.GPD"; done

# Windows NT 4.0: the older driver set, the print processor's files and the language monitor.
put 'WinNT' RASDD.DLL RASDDUI.DLL RASDDUI.HLP THERMAL.DLL Thermal.ini genprint.dll vpjlmon.dll

# 32-bit Windows XP to 7 and Windows 8 and later.
for f in WinXP Win8; do
  put "$f" $unidrv $gpd $vldrv VLDRV4.INI VLDRV4PP32.dll VLDRV4A.ini
  put "$f\\Bluetooth" VLDRV4PP32.dll
  put "$f\\Language" $languages
done
put 'WinXP' vpjlmon.dll
put 'Win8' VLUSBMON.dll VLUSBMONUI.dll

# 64-bit systems: the universal driver of XP and Server 2003, the driver for x64 and Itanium.
put 'Win64\XP' $unidrv
put 'Win64\2003' $unidrv
put 'Win64\x64' $vldrv VLDRV4.INI VLUSBMON.dll VLUSBMONUI.dll VLDRV4PP64.dll
put 'Win64\x64\Bluetooth' VLDRV4PP64.dll
put 'Win64\Server2012' $vldrv VLDRV4.INI
put 'Win64\Itanium' $vldrv VLUSBMON.dll VLUSBMONUI.dll VLDRV4PP64.dll
put 'Win64\Itanium\Bluetooth' VLDRV4PP64.dll
put 'Win64\Itanium\Win8' $vldrv

# The language monitor of the other systems.
put 'drv' pjlmon.dll
