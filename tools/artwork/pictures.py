"""The six interface pictures of the installer's interface dialog (24-bit bitmaps)."""

from raster import Canvas

BG_TOP = (250, 251, 255)
BG_BOTTOM = (214, 224, 240)
FRAME = (120, 130, 150)
TITLE = (30, 40, 80)
SUBTITLE = (90, 100, 130)
STEEL = (190, 196, 206)
STEEL_DARK = (110, 116, 128)
STEEL_LIGHT = (235, 238, 244)
INSULATOR = (40, 60, 110)
HOLE = (15, 15, 20)
GOLD = (220, 180, 60)
CABLE = (70, 74, 82)
BT_BLUE = (0, 90, 200)
WHITE = (255, 255, 255)


def _base(w, h, title, subtitle=None, scale=5):
    """Background gradient, frame and the captions at the bottom."""
    c = Canvas(w, h, BG_TOP)
    c.vgradient(0, 0, w, h, BG_TOP, BG_BOTTOM)
    c.rect(0, 0, w, 3, FRAME)
    c.rect(0, h - 3, w, h, FRAME)
    c.rect(0, 0, 3, h, FRAME)
    c.rect(w - 3, 0, w, h, FRAME)
    if subtitle:
        c.text_centred(w / 2.0, h - 68, title, scale, TITLE)
        c.text_centred(w / 2.0, h - 26, subtitle, 2, SUBTITLE)
    else:
        c.text_centred(w / 2.0, h - 52, title, scale, TITLE)
    return c


def _d_sub(c, cx, cy, top_w, bottom_w, height, rows, pitch, pin_r, posts):
    """A D-subminiature socket seen from the front: shell, insulator, two rows of holes."""
    def trap(cx, cy, tw, bw, h, r_inset):
        return [(cx - tw / 2 + r_inset, cy - h / 2), (cx + tw / 2 - r_inset, cy - h / 2),
                (cx + bw / 2, cy + h / 2), (cx - bw / 2, cy + h / 2)]
    plate_w = top_w + 2 * posts + 40
    c.round_rect(cx - plate_w / 2, cy - height / 2 - 18, cx + plate_w / 2, cy + height / 2 + 18, 8,
                 STEEL_DARK)
    c.round_rect(cx - plate_w / 2 + 3, cy - height / 2 - 15, cx + plate_w / 2 - 3,
                 cy + height / 2 + 15, 6, STEEL)
    for sx in (cx - plate_w / 2 + 18, cx + plate_w / 2 - 18):
        c.circle(sx, cy, 10, STEEL_DARK)
        c.circle(sx, cy, 7, STEEL_LIGHT)
        c.circle(sx, cy, 4, HOLE)
    c.polygon(trap(cx, cy, top_w + 12, bottom_w + 12, height + 12, 0), STEEL_DARK)
    c.polygon(trap(cx, cy, top_w + 6, bottom_w + 6, height + 6, 0), STEEL_LIGHT)
    c.polygon(trap(cx, cy, top_w, bottom_w, height, 0), INSULATOR)
    for i, count in enumerate(rows):
        y = cy - height / 4 if i == 0 else cy + height / 4
        x0 = cx - (count - 1) * pitch / 2.0
        for k in range(count):
            c.circle(x0 + k * pitch, y, pin_r + 1.5, (80, 100, 150))
            c.circle(x0 + k * pitch, y, pin_r, HOLE)


def _cable(c, x, y0, y1, width):
    c.rect(x - width / 2, y0, x + width / 2, y1, CABLE)
    c.rect(x - width / 2 + 3, y0, x - width / 2 + 6, y1, (110, 114, 124))


def serial():
    w, h = 283, 260
    c = _base(w, h, "SERIAL", "RS-232C  COM")
    _cable(c, w / 2, 20, 50, 26)
    c.round_rect(w / 2 - 40, 40, w / 2 + 40, 70, 6, (60, 64, 72))
    _d_sub(c, w / 2, 115, 120, 96, 54, (5, 4), 22, 5, 12)
    return c


def parallel():
    w, h = 294, 237
    c = _base(w, h, "PARALLEL", "IEEE 1284  LPT")
    _cable(c, w / 2, 14, 38, 30)
    c.round_rect(w / 2 - 60, 30, w / 2 + 60, 52, 6, (60, 64, 72))
    _d_sub(c, w / 2, 100, 208, 188, 44, (13, 12), 15.5, 3.6, 8)
    return c


def bluetooth():
    w, h = 260, 267
    c = _base(w, h, "BLUETOOTH", "WIRELESS  COM", scale=4)
    cx, cy = w / 2.0, 100
    c.ellipse(cx, cy, 62, 84, (0, 50, 130))
    c.ellipse(cx, cy, 58, 80, BT_BLUE)
    dx, hh = 26, 54
    rune = [(cx - dx, cy - hh / 2), (cx + dx, cy + hh / 2), (cx, cy + hh),
            (cx, cy - hh), (cx + dx, cy - hh / 2), (cx - dx, cy + hh / 2)]
    c.polyline(rune, 10, WHITE)
    return c


def usb():
    w, h = 302, 299
    c = _base(w, h, "USB", "UNIVERSAL SERIAL BUS")
    # the trident
    ink = (20, 30, 60)
    cx = 96
    c.line(cx, 44, cx, 176, 9, ink)
    c.polygon([(cx, 22), (cx + 15, 48), (cx - 15, 48)], ink)
    c.circle(cx, 184, 15, ink)
    c.polyline([(cx, 146), (cx - 40, 112), (cx - 40, 92)], 8, ink)
    c.circle(cx - 40, 86, 11, ink)
    c.polyline([(cx, 128), (cx + 40, 96), (cx + 40, 78)], 8, ink)
    c.rect(cx + 29, 58, cx + 51, 80, ink)
    # a type A plug
    px = 222
    _cable(c, px, 150, 205, 22)
    c.round_rect(px - 26, 108, px + 26, 158, 7, (50, 54, 62))
    c.rect(px - 22, 36, px + 22, 112, STEEL_DARK)
    c.rect(px - 19, 39, px + 19, 112, STEEL)
    c.rect(px - 15, 58, px + 15, 100, WHITE)
    for sy in (48, 74):
        c.rect(px - 9, sy, px - 3, sy + 7, HOLE)
        c.rect(px + 3, sy, px + 9, sy + 7, HOLE)
    c.rect(px - 13, 60, px + 13, 66, GOLD)
    return c


def ethernet():
    w, h = 298, 292
    c = _base(w, h, "ETHERNET", "LAN  RJ-45  TCP/IP")
    cx = w / 2.0
    # a wall jack with its eight contacts
    c.round_rect(cx - 86, 22, cx + 86, 190, 10, STEEL_DARK)
    c.round_rect(cx - 82, 26, cx + 82, 186, 8, (236, 236, 230))
    c.rect(cx - 60, 50, cx + 60, 150, (40, 40, 44))
    c.rect(cx - 22, 150, cx + 22, 172, (40, 40, 44))
    c.rect(cx - 54, 56, cx + 54, 144, HOLE)
    for k in range(8):
        x = cx - 42 + k * 12
        c.rect(x - 3, 58, x + 3, 96, GOLD)
    c.polygon([(cx - 22, 150), (cx + 22, 150), (cx + 14, 164), (cx - 14, 164)], HOLE)
    c.circle(cx - 66, 40, 5, STEEL_DARK)
    c.circle(cx + 66, 172, 5, STEEL_DARK)
    c.circle(cx - 66, 172, 4, (60, 200, 80))
    c.circle(cx + 66, 40, 4, (240, 170, 40))
    return c


def wifi():
    w, h = 325, 298
    c = _base(w, h, "WI-FI", "WIRELESS LAN")
    cx, cy = w / 2.0, 188
    blue = (0, 110, 200)
    c.circle(cx, cy, 18, blue)
    for r0, r1 in ((42, 64), (86, 108), (130, 152)):
        c.arc_band(cx, cy, r0, r1, 45, 135, blue)
        for ang_x, sign in ((0.7071, -1), (0.7071, 1)):
            mid = (r0 + r1) / 2.0
            c.circle(cx + sign * ang_x * mid, cy - 0.7071 * mid, (r1 - r0) / 2.0, blue)
    return c


INTERFACE_PICTURES = [
    (149, bluetooth),
    (150, ethernet),
    (151, parallel),
    (152, serial),
    (153, usb),
    (154, wifi),
]
