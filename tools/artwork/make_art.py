#!/usr/bin/env python3
"""Writes the programs' icons and pictures into installer/res/art, uninstaller/res/art,
logolist/res/art and logomaker/res/art.

Usage: make_art.py [icons|pictures|all]   (default: all)
The output depends on nothing but this script, so running it again gives the same bytes.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import bmp_bytes, ico_bytes  # noqa: E402
import icons  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
INSTALLER_ART = os.path.join(ROOT, "installer", "res", "art")
UNINSTALLER_ART = os.path.join(ROOT, "uninstaller", "res", "art")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    print(os.path.relpath(path, ROOT))


def make_icons():
    import logolist_art
    logolist_art.make(ROOT, write)
    import tessle_art
    tessle_art.make_icons(ROOT, write)
    for stem, maker in icons.INSTALLER_ICONS:
        write(INSTALLER_ART, stem + ".ico", ico_bytes(maker()))
    for stem, maker in icons.UNINSTALLER_ICONS:
        write(UNINSTALLER_ART, stem + ".ico", ico_bytes(maker()))


def make_pictures():
    import pictures
    import tessle_art
    tessle_art.make_pictures(ROOT, write)
    for res_id, maker in pictures.INTERFACE_PICTURES:
        write(INSTALLER_ART, "bitmap%d.bmp" % res_id, bmp_bytes(maker()))


def main(argv):
    what = argv[1] if len(argv) > 1 else "all"
    if what in ("icons", "all"):
        make_icons()
    if what in ("pictures", "all"):
        make_pictures()
    if what not in ("icons", "pictures", "all"):
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
