"""A small anti-aliased raster canvas and the .ico/.bmp writers of the artwork script.

Shapes are inside-tests on a point; the canvas samples each pixel of a shape's bounding box on an
SS x SS grid and blends the shape's colour in by the covered fraction. Everything is integer or
plain float arithmetic in a fixed order, so the output is the same on every run.
"""

import math
import struct

SS = 4  # samples per pixel along each axis


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    """RGB pixels with a coverage (alpha) channel; alpha 0 means transparent."""

    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        if background is None:
            self.rgb = [(0.0, 0.0, 0.0)] * (width * height)
            self.alpha = [0.0] * (width * height)
        else:
            self.rgb = [tuple(float(c) for c in background)] * (width * height)
            self.alpha = [1.0] * (width * height)

    def fill(self, inside, colour, bbox):
        """Blend colour (r,g,b) wherever inside(x, y) holds, within bbox (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.width, int(math.ceil(x1)) + 1)
        y1 = min(self.height, int(math.ceil(y1)) + 1)
        offsets = [(i + 0.5) / SS for i in range(SS)]
        total = SS * SS
        colour = tuple(float(c) for c in colour)
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(px + ox, py + oy):
                            hits += 1
                if hits == 0:
                    continue
                t = hits / total
                k = py * self.width + px
                a = self.alpha[k]
                # "over" compositing of a straight-alpha colour
                na = t + a * (1.0 - t)
                if na > 0:
                    w = t / na
                    self.rgb[k] = _mix(self.rgb[k], colour, w) if a > 0 else colour
                self.alpha[k] = na

    # --- shapes -------------------------------------------------------------------------

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def round_rect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, colour, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  colour, (cx - rx, cy - ry, cx + rx, cy + ry))

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def arc_band(self, cx, cy, r0, r1, a0, a1, colour):
        """Ring between radii r0 and r1 for angles a0..a1 (degrees, 0 = right, 90 = up)."""
        def inside(x, y):
            dx, dy = x - cx, cy - y
            d = dx * dx + dy * dy
            if d < r0 * r0 or d > r1 * r1:
                return False
            ang = math.degrees(math.atan2(dy, dx))
            return a0 <= ang <= a1
        self.fill(inside, colour, (cx - r1, cy - r1, cx + r1, cy + r1))

    def line(self, xa, ya, xb, yb, width, colour):
        """A thick segment with round caps."""
        hw = width / 2.0
        dx, dy = xb - xa, yb - ya
        ll = dx * dx + dy * dy

        def inside(x, y):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / ll))
            px, py = xa + t * dx - x, ya + t * dy - y
            return px * px + py * py <= hw * hw
        self.fill(inside, colour, (min(xa, xb) - hw, min(ya, yb) - hw,
                                   max(xa, xb) + hw, max(ya, yb) + hw))

    def polyline(self, points, width, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def polygon(self, points, colour):
        n = len(points)

        def inside(x, y):
            c = False
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def text(self, x, y, s, scale, colour, spacing=1):
        """Block capitals of the 5 x 7 font, top-left at (x, y), each font dot scale pixels."""
        cx = x
        for ch in s:
            rows = FONT.get(ch.upper(), FONT[" "])
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(cx + rx * scale, y + ry * scale,
                                  cx + (rx + 1) * scale, y + (ry + 1) * scale, colour)
            cx += (5 + spacing) * scale

    def text_centred(self, cx, y, s, scale, colour, spacing=1):
        self.text(cx - text_width(s, scale, spacing) / 2.0, y, s, scale, colour, spacing)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for py in range(int(y0), int(y1)):
            t = (py - y0) / max(1.0, (y1 - y0 - 1))
            self.rect(x0, py, x1, py + 1, _mix(top, bottom, t))


def text_width(s, scale, spacing=1):
    return (len(s) * (5 + spacing) - spacing) * scale


FONT = {
    " ": ["....."] * 7,
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
}


# --- palette and writers ------------------------------------------------------------------

def palette256():
    """A fixed palette: the 6 x 6 x 6 colour cube, then 40 greys."""
    pal = []
    steps = [0, 51, 102, 153, 204, 255]
    for r in steps:
        for g in steps:
            for b in steps:
                pal.append((r, g, b))
    for i in range(40):
        v = round(i * 255 / 39)
        pal.append((v, v, v))
    return pal


def _nearest(pal, c, cache):
    key = (int(round(c[0])), int(round(c[1])), int(round(c[2])))
    hit = cache.get(key)
    if hit is None:
        best, bestd = 0, None
        for i, p in enumerate(pal):
            d = (p[0] - key[0]) ** 2 * 3 + (p[1] - key[1]) ** 2 * 4 + (p[2] - key[2]) ** 2 * 2
            if bestd is None or d < bestd:
                best, bestd = i, d
        cache[key] = best
        hit = best
    return hit


def ico_bytes(canvas):
    """A one-image 32 x 32, 8 bits per pixel .ico; pixels under half coverage are transparent."""
    assert canvas.width == 32 and canvas.height == 32
    pal = palette256()
    cache = {}
    xor_rows = []
    and_rows = []
    for py in range(31, -1, -1):  # bottom-up
        row = bytearray()
        mask_bits = 0
        for px in range(32):
            k = py * 32 + px
            if canvas.alpha[k] >= 0.5:
                row.append(_nearest(pal, canvas.rgb[k], cache))
            else:
                row.append(0)
                mask_bits |= 1 << (31 - px)
        xor_rows.append(bytes(row))
        and_rows.append(struct.pack(">I", mask_bits))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 8, 0, 32 * 32 + 32 * 4, 0, 0, 256, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pal)
    image = header + colours + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def bmp_bytes(canvas):
    """A 24-bit bottom-up .bmp of the canvas (opaque)."""
    w, h = canvas.width, canvas.height
    stride = (w * 3 + 3) & ~3
    rows = []
    for py in range(h - 1, -1, -1):
        row = bytearray()
        for px in range(w):
            r, g, b = canvas.rgb[py * w + px]
            row += bytes((int(round(b)), int(round(g)), int(round(r))))
        row += b"\0" * (stride - w * 3)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    return head + info + pixels
