#!/bin/bash
# Installs everything the build and the tests need on a fresh Debian machine (run as root).
set -e
pkgs="cmake make g++ g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 xvfb xauth imagemagick googletest fonts-wine fonts-liberation"
# fonts-wine and fonts-liberation (metric-compatible with Arial) give the dialogs the faces their
# templates were laid out with; without them Wine falls back to wider faces and clips labels.
# Debian's Wine does not load fonts-wine's files by itself: tests/support/wine-fonts.sh copies them
# into each prefix that the scripts and the tests make.
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "== Installing the packages the build and the tests need:$missing ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
