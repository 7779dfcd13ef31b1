"""The 32 x 32 button and program icons of the installer and the uninstaller."""

from raster import Canvas

DARK = (40, 40, 48)
BODY = (96, 100, 112)
BODY_LIGHT = (150, 156, 168)
PAPER = (255, 255, 255)
INK = (120, 120, 120)
GREEN = (30, 160, 60)
GREEN_DARK = (10, 100, 30)
RED = (210, 40, 40)
RED_DARK = (130, 10, 10)
BLUE = (40, 90, 200)
BLUE_DARK = (20, 40, 120)
WOOD = (150, 95, 45)
WOOD_DARK = (90, 55, 20)
WHITE = (255, 255, 255)


def _receipt_printer(c, ox=0, oy=0):
    """A small receipt printer with a slip of paper coming out of its top."""
    c.round_rect(ox + 3, oy + 13, ox + 29, oy + 29, 3, DARK)
    c.round_rect(ox + 4, oy + 14, ox + 28, oy + 28, 2, BODY)
    c.rect(ox + 4, oy + 14, ox + 28, oy + 18, BODY_LIGHT)
    c.rect(ox + 9, oy + 2, ox + 23, oy + 16, DARK)
    c.rect(ox + 10, oy + 3, ox + 22, oy + 16, PAPER)
    for ly in (6, 9, 12):
        c.rect(ox + 12, oy + ly, ox + 20, oy + ly + 1, INK)
    c.rect(ox + 7, oy + 16, ox + 25, oy + 17, DARK)
    c.circle(ox + 24.5, oy + 23.5, 1.6, (60, 230, 90))


def program_icon():
    c = Canvas(32, 32)
    _receipt_printer(c)
    return c


def install_icon():
    """A green arrow going down into a printer."""
    c = Canvas(32, 32)
    c.round_rect(3, 17, 29, 30, 3, DARK)
    c.round_rect(4, 18, 28, 29, 2, BODY)
    c.rect(4, 18, 28, 21, BODY_LIGHT)
    c.circle(24.5, 25.5, 1.5, (60, 230, 90))
    c.polygon([(11, 1), (21, 1), (21, 10), (27, 10), (16, 22), (5, 10), (11, 10)], GREEN_DARK)
    c.polygon([(12.3, 2.3), (19.7, 2.3), (19.7, 11.3), (24, 11.3), (16, 20),
               (8, 11.3), (12.3, 11.3)], GREEN)
    return c


def door_exit_icon(door_colour, door_dark):
    """An open door with a red arrow leaving through it."""
    c = Canvas(32, 32)
    c.rect(4, 2, 20, 30, door_dark)
    c.rect(6, 4, 18, 30, (30, 30, 30))
    c.polygon([(6, 4), (14, 7), (14, 30), (6, 30)], door_colour)
    c.circle(12, 18, 1.1, (240, 200, 60))
    c.polygon([(15, 13), (23, 13), (23, 8), (31, 16), (23, 24), (23, 19), (15, 19)], RED_DARK)
    c.polygon([(16.2, 14.2), (24.2, 14.2), (24.2, 10.8), (29.4, 16), (24.2, 21.2),
               (24.2, 17.8), (16.2, 17.8)], RED)
    return c


def cross_icon():
    """A red round button with a white cross."""
    c = Canvas(32, 32)
    c.circle(16, 16, 14.5, RED_DARK)
    c.circle(16, 16, 13, RED)
    c.circle(14, 12, 6, (230, 90, 90))
    c.circle(16, 16, 11, RED)
    c.line(10.5, 10.5, 21.5, 21.5, 4, WHITE)
    c.line(21.5, 10.5, 10.5, 21.5, 4, WHITE)
    return c


def check_icon(fill, dark):
    """A round badge with a white check mark."""
    c = Canvas(32, 32)
    c.circle(16, 16, 14.5, dark)
    c.circle(16, 16, 13, fill)
    c.polyline([(8.5, 16.5), (13.5, 22), (23.5, 10)], 4.2, WHITE)
    return c


def uninstall_program_icon():
    """The receipt printer with a red removal badge."""
    c = Canvas(32, 32)
    _receipt_printer(c, -2, 0)
    c.circle(24, 24, 7.5, WHITE)
    c.circle(24, 24, 6.5, RED)
    c.rect(20, 23, 28, 25.4, WHITE)
    return c


def uninstall_icon():
    """A waste bin."""
    c = Canvas(32, 32)
    c.polygon([(7, 10), (25, 10), (23, 30), (9, 30)], DARK)
    c.polygon([(8.3, 11), (23.7, 11), (21.9, 29), (10.1, 29)], BODY_LIGHT)
    for x in (12.5, 16, 19.5):
        c.line(x, 13, x, 27, 1.4, BODY)
    c.round_rect(5, 6, 27, 10, 1.5, DARK)
    c.rect(13, 3, 19, 6, DARK)
    c.rect(14.2, 4.2, 17.8, 6, BODY_LIGHT)
    return c


# file stem -> maker, per program
INSTALLER_ICONS = [
    ("icon128", program_icon),
    ("icon145", install_icon),
    ("icon146", lambda: door_exit_icon(WOOD, WOOD_DARK)),
    ("icon147", cross_icon),
    ("icon148", lambda: check_icon(GREEN, GREEN_DARK)),
]

UNINSTALLER_ICONS = [
    ("icon128", uninstall_program_icon),
    ("icon141", uninstall_icon),
    ("icon142", lambda: door_exit_icon(WOOD, WOOD_DARK)),
    ("icon144", lambda: check_icon(BLUE, BLUE_DARK)),
]
