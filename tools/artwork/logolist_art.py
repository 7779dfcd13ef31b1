"""The logo list tool's window icon: a stack of numbered logo cards beside a receipt slip."""

import os

from raster import Canvas, ico_bytes

DARK = (40, 40, 48)
CARD = (255, 255, 255)
CARD_EDGE = (90, 96, 110)
LOGO = (30, 70, 170)
SLIP = (250, 250, 240)
INK = (60, 60, 60)


def _card(c, x, y):
    """One logo card: a framed white card with a small round logo and a bar of text."""
    c.rect(x, y, x + 16, y + 12, CARD_EDGE)
    c.rect(x + 1, y + 1, x + 15, y + 11, CARD)
    c.circle(x + 5, y + 6, 3, LOGO)
    c.rect(x + 9, y + 4, x + 14, y + 5, INK)
    c.rect(x + 9, y + 7, x + 13, y + 8, INK)


def window_icon():
    c = Canvas(32, 32)
    # The receipt slip on the right, with a black logo printed at its top.
    c.rect(19, 2, 31, 31, DARK)
    c.rect(20, 3, 30, 30, SLIP)
    c.circle(25, 8, 3, DARK)
    for ly in (14, 18, 22, 26):
        c.rect(22, ly, 28, ly + 1, INK)
    # The list: three cards, one above the other.
    for i, y in enumerate((3, 11, 19)):
        _card(c, 1 + i, y)
    return c


def make(root, write):
    """Writes logolist/res/art/flarix.ico."""
    write(os.path.join(root, "logolist", "res", "art"), "flarix.ico", ico_bytes(window_icon()))
