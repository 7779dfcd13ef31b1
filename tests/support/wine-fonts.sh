#!/bin/bash
# Gives the Wine prefix $WINEPREFIX Wine's own fonts (Debian's package fonts-wine) in
# C:\windows\Fonts. Debian's Wine 8 does not load them from where the package puts them: without
# this copy a font asked for as "Marlett" (the glyphs of the caption buttons and check marks),
# "MS Sans Serif", "Tahoma", "Small Fonts" or "System" comes back as Liberation Sans. Every
# program started afterwards finds them: no registry entry and no restart of the wineserver is
# needed. Each file is checked against the package's and copied when it is missing or differs,
# under a name of its own that takes the font's name only when the copy is whole: a copy that was
# interrupted leaves no font behind, and the next run completes the set. The mark
# .wine-fonts-complete in the prefix, made last, says that every font has been checked: a prefix
# with it is left as it is. Ends with 0 only when the prefix holds every font of the package.
set -e
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mark="$WINEPREFIX/.wine-fonts-complete"
[ -f "$mark" ] && exit 0
files=$(dpkg -L fonts-wine 2>/dev/null | grep -E '\.(ttf|fon)$' || true)
if [ -z "$files" ]; then
  echo "wine-fonts: the package fonts-wine is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mkdir -p "$fonts"
while IFS= read -r file; do
  name="${file##*/}"
  cmp -s "$file" "$fonts/$name" && continue
  cp "$file" "$fonts/.$name.part"
  mv -f "$fonts/.$name.part" "$fonts/$name"
done <<<"$files"
touch "$mark"
