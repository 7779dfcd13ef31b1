"""The image maker's art: its window icon (a picture becoming a one-bit printer image on a receipt)
and the five receipt sample pictures of its printer options, drawn to fit their places on the
white receipt picture (top logo across the top, watermark in the middle, the two margin messages
down the left and right edges, bottom logo across the foot)."""

import os

from raster import Canvas, bmp_bytes, ico_bytes

WHITE = (255, 255, 255)
INK = (20, 20, 24)
FAINT = (200, 204, 212)
BLUE = (30, 70, 170)
ORANGE = (230, 120, 30)
SLIP = (250, 250, 240)
DARK = (40, 40, 48)


def window_icon():
    c = Canvas(32, 32)
    # A colour picture on the left ...
    c.rect(1, 6, 15, 20, DARK)
    c.rect(2, 7, 14, 19, WHITE)
    c.circle(6, 11, 3, ORANGE)
    c.polygon([(2, 19), (8, 13), (14, 19)], BLUE)
    # ... an arrow ...
    c.polygon([(15, 11), (19, 13), (15, 15)], DARK)
    # ... and the receipt with the picture printed in black.
    c.rect(19, 1, 31, 31, DARK)
    c.rect(20, 2, 30, 30, SLIP)
    c.circle(25, 7, 3, INK)
    c.polygon([(21, 14), (25, 10), (29, 14)], INK)
    for y in (18, 22, 26):
        c.rect(22, y, 28, y + 1, INK)
    return c


def _vertical(c, x, y, word, scale, colour):
    """A word written downwards, one letter under the other."""
    for i, ch in enumerate(word):
        c.text(x, y + i * 9 * scale, ch, scale, colour)


def top_logo():
    c = Canvas(300, 96, WHITE)
    c.circle(48, 48, 34, INK)
    c.circle(48, 48, 24, WHITE)
    c.text_centred(48, 38, "V", 3, INK)
    c.text(96, 24, "VELOR", 6, INK)
    c.text(98, 72, "SHOP NO.1", 2, INK)
    return c


def watermark():
    c = Canvas(168, 168, WHITE)
    c.circle(84, 84, 80, FAINT)
    c.circle(84, 84, 70, WHITE)
    c.text_centred(84, 70, "PAID", 5, FAINT)
    return c


def left_message():
    c = Canvas(40, 232, WHITE)
    c.rect(2, 0, 5, 232, INK)
    _vertical(c, 14, 18, "SALE", 3, INK)
    _vertical(c, 16, 150, "50", 2, INK)
    return c


def right_message():
    c = Canvas(36, 232, WHITE)
    c.rect(31, 0, 34, 232, INK)
    _vertical(c, 8, 18, "OPEN", 3, INK)
    _vertical(c, 10, 160, "24H", 2, INK)
    return c


def bottom_logo():
    c = Canvas(312, 96, WHITE)
    c.rect(8, 8, 304, 11, INK)
    c.text_centred(156, 28, "THANKS", 5, INK)
    c.text_centred(156, 76, "SEE ORVEN.COM", 1, INK)
    return c


# Resource id of each picture (logomaker/tessle_ids.h) and its maker.
SAMPLES = [
    (201, top_logo),
    (202, bottom_logo),
    (203, watermark),
    (204, left_message),
    (205, right_message),
]


def _folder(root):
    return os.path.join(root, "logomaker", "res", "art")


def make_icons(root, write):
    """Writes logomaker/res/art/tessle.ico."""
    write(_folder(root), "tessle.ico", ico_bytes(window_icon()))


def make_pictures(root, write):
    """Writes logomaker/res/art/sample<id>.bmp."""
    for res_id, maker in SAMPLES:
        write(_folder(root), "sample%d.bmp" % res_id, bmp_bytes(maker()))
