#!/bin/bash
# Makes programs of the prefix $WINEPREFIX open their windows inside a virtual desktop: windows then
# need no window manager (Wine draws their frames and captions), and showing one costs no wait for
# the X server. The desktop lies at the screen's top left corner and is kept smaller than the
# virtual screen (1280x1024): one of the same size stays black.
#   wine-desktop.sh            every program, in the desktop "Default"
#   wine-desktop.sh PROGRAM    only the program PROGRAM (such as window_shot.exe) and the programs
#                              it starts, in a desktop of that name
desktop=Default
key='HKCU\Software\Wine\Explorer'
if [ -n "$1" ]; then
  desktop="$1"
  key="HKCU\\Software\\Wine\\AppDefaults\\$1\\Explorer"
fi
/usr/lib/wine/wine64 reg add "$key" /v Desktop /d "$desktop" /f >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null 2>&1
