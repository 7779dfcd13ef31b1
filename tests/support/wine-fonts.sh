#!/bin/bash
# Gives the Wine prefix $WINEPREFIX Wine's own fonts (Debian's package fonts-wine) in
# C:\windows\Fonts. Debian's Wine 8 does not load them from where the package puts them: without
# this copy a font asked for as "Marlett" (the glyphs of the caption buttons and check marks),
# "MS Sans Serif", "Tahoma", "Small Fonts" or "System" comes back as Liberation Sans. Every
# program started afterwards finds them: no registry entry and no restart of the wineserver is
# needed. Does nothing when the prefix has them already.
set -e
fonts="$WINEPREFIX/drive_c/windows/Fonts"
[ -f "$fonts/marlett.ttf" ] && exit 0
files=$(dpkg -L fonts-wine 2>/dev/null | grep -E '\.(ttf|fon)$' || true)
if [ -z "$files" ]; then
  echo "wine-fonts: the package fonts-wine is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mkdir -p "$fonts"
while IFS= read -r file; do
  cp "$file" "$fonts/"
done <<<"$files"
