#!/usr/bin/env python3
"""Draws the program's built-in pictures and writes them as XPM files beside this script.

Run it after changing a drawing and commit its output with it:
    python3 src/resources/generate_pictures.py          # rewrite the .xpm files
    python3 src/resources/generate_pictures.py --check  # exit 1 if a file is out of date

Everything is drawn from geometry in this file (no fonts, no imported images), so the
output is the same on every machine. Pictures that must agree are drawn by one function:
each bit-rate button's grey and coloured picture come from one mask, and the four SPI
timing pictures from one drawing whose only parameters are the clock's idle level and
the side of the sampling marker.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLING = 4          # samples per pixel side for smooth edges
# XPM pixel characters: printable ASCII without the quote and backslash, which would
# need escaping, and without "?", which could form trigraphs in C sources.
PIXEL_CHARS = "".join(c for c in map(chr, range(0x20, 0x7F)) if c not in "\"\\?")


# --- colours ------------------------------------------------------------------------

def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# --- shapes: functions of a point (x, y) in pixel units, pixel centres at n + 0.5 ----

def capsule(ax, ay, bx, by, radius):
    """A thick segment with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    r2 = radius * radius

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= r2
    box = (min(ax, bx) - radius, min(ay, by) - radius, max(ax, bx) + radius, max(ay, by) + radius)
    return inside, box


def polyline(points, radius):
    return [capsule(*points[i], *points[i + 1], radius) for i in range(len(points) - 1)]


def disc(cx, cy, radius):
    def inside(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside, (cx - radius, cy - radius, cx + radius, cy + radius)


def ring(cx, cy, inner, outer):
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        return inner * inner <= d2 <= outer * outer
    return inside, (cx - outer, cy - outer, cx + outer, cy + outer)


def rectangle(left, top, right, bottom):
    def inside(x, y):
        return left <= x < right and top <= y < bottom
    return inside, (left, top, right, bottom)


def union(shapes):
    shapes = list(shapes)

    def inside(x, y):
        for test, box in shapes:
            if box[0] <= x <= box[2] and box[1] <= y <= box[3] and test(x, y):
                return True
        return False
    box = (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
           max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))
    return inside, box


def coverage(shape, width, height, samples=SUPERSAMPLING):
    """Yields (x, y, fraction of the pixel inside the shape) for the shape's pixels."""
    test, box = shape
    x0, y0 = max(0, int(math.floor(box[0]))), max(0, int(math.floor(box[1])))
    x1, y1 = min(width, int(math.ceil(box[2])) + 1), min(height, int(math.ceil(box[3])) + 1)
    offsets = [(i + 0.5) / samples for i in range(samples)]
    total = samples * samples
    for y in range(y0, y1):
        for x in range(x0, x1):
            hits = sum(1 for oy in offsets for ox in offsets if test(x + ox, y + oy))
            if hits:
                yield x, y, hits / total


# --- canvases -------------------------------------------------------------------------

class Canvas:
    """An opaque picture, or with `transparent` a picture whose pixels start empty."""

    def __init__(self, width, height, transparent=False):
        self.width, self.height = width, height
        self.colour = [[(0.0, 0.0, 0.0)] * width for _ in range(height)]
        self.alpha = [[0.0 if transparent else 1.0] * width for _ in range(height)]

    def fill_rows(self, colour_of_row):
        for y in range(self.height):
            self.colour[y] = [colour_of_row(y)] * self.width

    def fill_pixels(self, colour_at):
        for y in range(self.height):
            self.colour[y] = [colour_at(x, y) for x in range(self.width)]

    def paint(self, shape, colour, opacity=1.0, smooth=True):
        samples = SUPERSAMPLING if smooth else 1
        for x, y, part in coverage(shape, self.width, self.height, samples):
            a = part * opacity
            old_a = self.alpha[y][x]
            new_a = a + old_a * (1 - a)
            if new_a > 0:
                old = self.colour[y][x]
                self.colour[y][x] = tuple((colour[i] * a + old[i] * old_a * (1 - a)) / new_a
                                          for i in range(3))
            self.alpha[y][x] = new_a

    def pixels(self, channel_step=1):
        """Rows of '#RRGGBB' or None (transparent: less than half covered). A channel
        step above 1 rounds blended colours to bound the palette; a colour painted
        whole keeps its exact value at step 1."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                if self.alpha[y][x] < 0.5:
                    row.append(None)
                    continue
                row.append("#%02X%02X%02X" % tuple(quantise(c, channel_step)
                                                    for c in self.colour[y][x]))
            rows.append(row)
        return rows


def quantise(channel, step):
    value = int(round(channel / step)) * step
    return max(0, min(255, value))


def vertical_gradient(canvas, top, bottom):
    last = max(1, canvas.height - 1)
    canvas.fill_rows(lambda y: mix(top, bottom, y / last))


def frame_line(canvas, colour):
    w, h = canvas.width, canvas.height
    for shape in (rectangle(0, 0, w, 1), rectangle(0, h - 1, w, h),
                  rectangle(0, 0, 1, h), rectangle(w - 1, 0, w, h)):
        canvas.paint(shape, colour, smooth=False)


# --- lettering: our own stroke capitals and a small pixel font ---------------------------

def _arc(cx, cy, rx, ry, start, end, steps=10):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


# Each capital: its width (cap height = 1) and its strokes as polylines, y down.
STROKE_CAPITALS = {
    "A": (0.78, [[(0, 1), (0.39, 0), (0.78, 1)], [(0.15, 0.62), (0.63, 0.62)]]),
    "D": (0.72, [[(0, 0), (0, 1)], [(0, 0), (0.3, 0)] + _arc(0.3, 0.5, 0.42, 0.5, -90, 90)
                 + [(0, 1)]]),
    "E": (0.62, [[(0.62, 0), (0, 0), (0, 1), (0.62, 1)], [(0, 0.5), (0.5, 0.5)]]),
    "I": (0.0, [[(0, 0), (0, 1)]]),
    "K": (0.68, [[(0, 0), (0, 1)], [(0.66, 0), (0, 0.62)], [(0.22, 0.44), (0.68, 1)]]),
    "L": (0.58, [[(0, 0), (0, 1), (0.58, 1)]]),
    "N": (0.7, [[(0, 1), (0, 0), (0.7, 1), (0.7, 0)]]),
    "O": (0.84, [_arc(0.42, 0.5, 0.42, 0.5, 0, 360, 24)]),
    "P": (0.64, [[(0, 1), (0, 0), (0.37, 0)] + _arc(0.37, 0.27, 0.27, 0.27, -90, 90)
                 + [(0, 0.54)]]),
    "R": (0.68, [[(0, 1), (0, 0), (0.37, 0)] + _arc(0.37, 0.27, 0.27, 0.27, -90, 90)
                 + [(0, 0.54)], [(0.3, 0.54), (0.68, 1)]]),
    "S": (0.64, [_arc(0.32, 0.26, 0.3, 0.26, -20, -270, 12)
                 + _arc(0.32, 0.74, 0.32, 0.26, -90, 160, 12)]),
    "T": (0.7, [[(0, 0), (0.7, 0)], [(0.35, 0), (0.35, 1)]]),
    "V": (0.72, [[(0, 0), (0.36, 1), (0.72, 0)]]),
    "X": (0.7, [[(0, 0), (0.7, 1)], [(0.7, 0), (0, 1)]]),
    " ": (0.35, []),
}


def stroke_text(text, left, top, cap_height, radius, spacing):
    """The shape of `text` in stroke capitals and its width in pixels."""
    shapes = []
    x = left + radius
    for char in text:
        width, strokes = STROKE_CAPITALS[char]
        for stroke in strokes:
            points = [(x + px * cap_height, top + radius + py * (cap_height - 2 * radius))
                      for px, py in stroke]
            shapes.extend(polyline(points, radius))
        x += width * cap_height + 2 * radius + spacing
    return (union(shapes) if shapes else None), x - spacing - radius - left


def stroke_text_width(text, cap_height, radius, spacing):
    return stroke_text(text, 0, 0, cap_height, radius, spacing)[1]


# 7 rows from the cap line to the baseline, then 2 rows below it; "#" is ink.
PIXEL_GLYPHS = {
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "l": ["##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    ".": ["..", "..", "..", "..", "..", "##", "##"],
    "-": ["....", "....", "....", "####", "....", "....", "...."],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}
PIXEL_FONT_HEIGHT = 7


def pixel_text(text, left, top):
    """The shape of `text` in the pixel font (one rectangle per ink pixel) and its width."""
    shapes = []
    x = left
    for char in text:
        rows = PIXEL_GLYPHS[char]
        for row_index, row in enumerate(rows):
            for column, cell in enumerate(row):
                if cell == "#":
                    shapes.append(rectangle(x + column, top + row_index,
                                            x + column + 1, top + row_index + 1))
        x += len(rows[0]) + 1
    return union(shapes), x - 1 - left


def pixel_text_width(text):
    return sum(len(PIXEL_GLYPHS[c][0]) + 1 for c in text) - 1


# --- emblems ---------------------------------------------------------------------------

VANTREL_BLUE = rgb("#1E4D8C")
VANTREL_ORANGE = rgb("#F28C28")
WHITE = rgb("#FFFFFF")


def vantrel_emblem(canvas, cx, cy, radius):
    """The maker's emblem: a blue disc holding a white V, an orange spark above its point."""
    canvas.paint(disc(cx, cy, radius), VANTREL_BLUE)
    arm = max(0.9, radius * 0.14)
    v = [(cx - radius * 0.52, cy - radius * 0.42), (cx, cy + radius * 0.5),
         (cx + radius * 0.52, cy - radius * 0.42)]
    canvas.paint(union(polyline(v, arm)), WHITE)
    canvas.paint(disc(cx, cy - radius * 0.2, max(0.8, radius * 0.13)), VANTREL_ORANGE)


def korvex_emblem(canvas, cx, cy, size, colour, opacity):
    """The product's emblem: an open ring around a bold K whose arms run out through it."""
    canvas.paint(ring(cx, cy, size * 0.74, size), colour, opacity)
    stroke = size * 0.11
    k = [capsule(cx - size * 0.3, cy - size * 0.62, cx - size * 0.3, cy + size * 0.62, stroke),
         capsule(cx - size * 0.26, cy + size * 0.05, cx + size * 0.78, cy - size * 0.78, stroke),
         capsule(cx - size * 0.02, cy - size * 0.18, cx + size * 0.78, cy + size * 0.78, stroke)]
    canvas.paint(union(k), colour, opacity)


# --- the pictures ----------------------------------------------------------------------

def logo_banner():
    """200x41: light grey, darker towards the bottom, a mid-grey line round it, the
    emblem at the left and the maker's name."""
    canvas = Canvas(200, 41)
    vertical_gradient(canvas, rgb("#F4F4F4"), rgb("#DADADA"))
    vantrel_emblem(canvas, 21.0, 20.5, 15.5)
    cap = 19
    name, _ = stroke_text("VANTREL", 46, (41 - cap) / 2, cap, 1.7, 4.5)
    canvas.paint(name, rgb("#23374F"))
    frame_line(canvas, rgb("#8C8C8C"))
    return canvas.pixels()


def check_mark_mask():
    """12x12, sampled at pixel centres: a bold tick, short stroke from the left edge a
    little above the middle down to the bottom a third across, then up to the top right."""
    return union(polyline([(0.6, 5.0), (4.0, 10.4), (11.4, 0.6)], 1.45))


def cross_mask():
    """12x12: an X from corner to corner, strokes three to four pixels wide."""
    return union([capsule(0.9, 0.9, 11.1, 11.1, 1.55), capsule(11.1, 0.9, 0.9, 11.1, 1.55)])


def button_picture(mask, colour):
    canvas = Canvas(12, 12, transparent=True)
    canvas.paint(mask, rgb(colour), smooth=False)
    return canvas.pixels()


SPI_SIZE = 100
SPI_FRAME = rgb("#898989")
SPI_TOP = rgb("#E6E5E5")
SPI_BOTTOM = rgb("#DAD9DA")
SPI_MARKER = rgb("#A3D8A3")
SPI_TRACE = rgb("#000000")
SPI_LOW_LEVEL = 66.5        # two thirds of the height: rows 65 to 67
SPI_HIGH_LEVEL = 33.5       # one third: rows 32 to 34
SPI_TRACE_RADIUS = 1.5      # three pixels thick
SPI_EDGES = (25.0, 75.0)    # centres of the two clock edges
SPI_EDGE_HALF_RUN = 3.0     # half the horizontal run of a sloped edge
SPI_MARKER_WIDTH = 4
SPI_MARKER_TOP = 17         # about a sixth of the height
SPI_MARKER_BOTTOM = 81      # about four fifths (rows 17 to 80)


def spi_timing(idle_high, marker_on_second_edge):
    """One clock pulse on a light grey ground; the sampling edge under a green bar.
    These two parameters are the only difference between the four modes."""
    canvas = Canvas(SPI_SIZE, SPI_SIZE)
    vertical_gradient(canvas, SPI_TOP, SPI_BOTTOM)

    edge = SPI_EDGES[1 if marker_on_second_edge else 0]
    left = int(edge) - SPI_MARKER_WIDTH // 2
    canvas.paint(rectangle(left, SPI_MARKER_TOP, left + SPI_MARKER_WIDTH, SPI_MARKER_BOTTOM),
                 SPI_MARKER, smooth=False)

    idle, active = ((SPI_HIGH_LEVEL, SPI_LOW_LEVEL) if idle_high
                    else (SPI_LOW_LEVEL, SPI_HIGH_LEVEL))
    first, second = SPI_EDGES
    run = SPI_EDGE_HALF_RUN
    trace = [(0.0, idle), (first - run, idle), (first + run, active),
             (second - run, active), (second + run, idle), (float(SPI_SIZE), idle)]
    canvas.paint(union(polyline(trace, SPI_TRACE_RADIUS)), SPI_TRACE)

    frame_line(canvas, SPI_FRAME)
    return canvas.pixels()


SPLASH_CHANNEL_STEP = 2     # its two-dimensional gradient would need too many colours


def splash():
    """300x200: a coloured ground largely covered by the product's emblem, the product
    name in large capitals with SPI beneath, a tagline, and a dark band along the bottom
    with the maker's emblem and name at the left and its web address at the right."""
    width, height, band = 300, 200, 22
    canvas = Canvas(width, height)
    top_left, bottom_right = rgb("#0D3558"), rgb("#1B7F8E")
    span = float(width + height - 2)
    canvas.fill_pixels(lambda x, y: mix(top_left, bottom_right, (x + y) / span))
    korvex_emblem(canvas, 150.0, 86.0, 96.0, rgb("#9FD8E3"), 0.16)

    cap, radius, spacing = 19, 1.8, 3.0
    title = "KORVEX DESKORA"
    title_width = stroke_text_width(title, cap, radius, spacing)
    shape, _ = stroke_text(title, (width - title_width) / 2, 40, cap, radius, spacing)
    canvas.paint(shape, WHITE)

    cap, radius, spacing = 16, 2.0, 5.0
    spi_width = stroke_text_width("SPI", cap, radius, spacing)
    shape, _ = stroke_text("SPI", (width - spi_width) / 2, 72, cap, radius, spacing)
    canvas.paint(shape, rgb("#F5A742"))

    tagline = "USB to SPI host adapter control"
    shape, _ = pixel_text(tagline, (width - pixel_text_width(tagline)) // 2, 146)
    canvas.paint(shape, rgb("#DDEFF2"), smooth=False)

    band_top = height - band
    canvas.paint(rectangle(0, band_top, width, height), rgb("#0A1722"), smooth=False)
    middle = band_top + band / 2
    vantrel_emblem(canvas, 13.0, middle, 8.0)
    shape, _ = stroke_text("VANTREL", 26, middle - 4.5, 9, 1.0, 2.0)
    canvas.paint(shape, WHITE)
    address = "www.vantrel.com"
    shape, _ = pixel_text(address, width - 7 - pixel_text_width(address),
                          int(middle) - PIXEL_FONT_HEIGHT // 2)
    canvas.paint(shape, rgb("#BFCBD3"), smooth=False)
    return canvas.pixels(SPLASH_CHANNEL_STEP)


def icon(size):
    """The maker's emblem on a transparent ground, for the frame icon."""
    canvas = Canvas(size, size, transparent=True)
    vantrel_emblem(canvas, size / 2, size / 2, size / 2 - 0.25)
    return canvas.pixels()


# --- XPM output ------------------------------------------------------------------------

def xpm_text(variable, rows):
    palette = {}
    for row in rows:
        for colour in row:
            if colour not in palette:
                palette[colour] = len(palette)
    chars_per_pixel = 1 if len(palette) <= len(PIXEL_CHARS) else 2
    if len(palette) > len(PIXEL_CHARS) ** chars_per_pixel:
        raise SystemExit("%s: %d colours do not fit" % (variable, len(palette)))

    def key(index):
        if chars_per_pixel == 1:
            return PIXEL_CHARS[index]
        return PIXEL_CHARS[index // len(PIXEL_CHARS)] + PIXEL_CHARS[index % len(PIXEL_CHARS)]

    keys = {colour: key(index) for colour, index in palette.items()}
    lines = ["/* XPM */",
             "/* Drawn by generate_pictures.py; edit the script, not this file. */",
             "static const char* const %s[] = {" % variable,
             '"%d %d %d %d",' % (len(rows[0]), len(rows), len(palette), chars_per_pixel)]
    for colour, index in sorted(palette.items(), key=lambda item: item[1]):
        lines.append('"%s c %s",' % (keys[colour], "None" if colour is None else colour))
    for number, row in enumerate(rows):
        end = "," if number + 1 < len(rows) else ""
        lines.append('"%s"%s' % ("".join(keys[c] for c in row), end))
    lines.append("};")
    return "\n".join(lines) + "\n"


def pictures():
    """File name -> XPM text, for every built-in picture."""
    tick, cross = check_mark_mask(), cross_mask()
    drawn = {
        "vantrel.xpm": ("vantrel_xpm", logo_banner()),
        "rate_enter_on.xpm": ("rate_enter_on_xpm", button_picture(tick, "#00C300")),
        "rate_enter_off.xpm": ("rate_enter_off_xpm", button_picture(tick, "#A0A0A0")),
        "rate_reset_on.xpm": ("rate_reset_on_xpm", button_picture(cross, "#CE0000")),
        "rate_reset_off.xpm": ("rate_reset_off_xpm", button_picture(cross, "#A0A0A0")),
        "splash.xpm": ("splash_xpm", splash()),
    }
    for mode in range(4):
        drawn["spi_mode%d.xpm" % mode] = ("spi_mode%d_xpm" % mode,
                                          spi_timing(idle_high=mode >= 2,
                                                     marker_on_second_edge=mode % 2 == 1))
    for size in (16, 32, 48):
        drawn["vtlogo%d.xpm" % size] = ("vtlogo%d_xpm" % size, icon(size))
    return {name: xpm_text(variable, rows) for name, (variable, rows) in drawn.items()}


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for name, text in sorted(pictures().items()):
        path = os.path.join(HERE, name)
        if check:
            try:
                with open(path, encoding="ascii", newline="") as current:
                    if current.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "w", encoding="ascii", newline="\n") as out:
                out.write(text)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run generate_pictures.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
