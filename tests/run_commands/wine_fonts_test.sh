#!/bin/bash
# tests/support/wine-fonts.sh against prefixes whose copy of Wine's fonts was interrupted: one
# with some of the fonts, Marlett among them, and one font cut short, and one with a copy that
# never got its font's name. Each ends with every font of the package, byte for byte, and nothing
# else.
fonts_script="$(cd "$(dirname "$0")/../.." && pwd)/tests/support/wine-fonts.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velor-wine-fonts.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mapfile -t files < <(dpkg -L fonts-wine | grep -E '\.(ttf|fon)$')
status=0
for case in "part of the fonts and one cut short" "a copy left under its own name"; do
  prefix="$tmp/prefix"
  rm -rf "$prefix"
  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  if [ "$case" = "part of the fonts and one cut short" ]; then
    cp "${files[@]:0:20}" "$fonts/"
    cp "$(printf '%s\n' "${files[@]}" | grep -i '/marlett\.ttf$')" "$fonts/"
    last="${files[19]}"
    head -c 100 "$last" >"$fonts/${last##*/}"
  else
    head -c 100 "${files[0]}" >"$fonts/.${files[0]##*/}.part"
  fi
  WINEPREFIX="$prefix" "$fonts_script"
  rc=$?
  missing=0
  for file in "${files[@]}"; do
    cmp -s "$file" "$fonts/${file##*/}" || missing=$((missing + 1))
  done
  others=$(ls -A "$fonts" | grep -cvxF -f <(printf '%s\n' "${files[@]##*/}"))
  if [ $rc -eq 0 ] && [ $missing -eq 0 ] && [ "$others" -eq 0 ]; then
    echo "ok: $case: all ${#files[@]} fonts"
  else
    echo "WRONG: $case: wine-fonts.sh ended with $rc, $missing of ${#files[@]} fonts missing or different, $others other files"
    status=1
  fi
done
exit $status
