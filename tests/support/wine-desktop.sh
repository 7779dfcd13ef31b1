#!/bin/bash
# Makes every program of the prefix $WINEPREFIX open its windows inside one virtual desktop:
# windows then need no window manager, and showing one costs no wait for the X server. The
# desktop is kept smaller than the virtual screen (1280x1024): one of the same size stays black.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
