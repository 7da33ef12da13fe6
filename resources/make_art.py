#!/usr/bin/env python3
"""Writes the program's pictures, all from one drawing: the main icon (32 x
32, 16 colours first, then smooth 16, 24, 48 and 256 px images for the
taskbar and Explorer at larger text sizes), the same icon as smooth PNGs in
the usual sizes of Linux desktops' icon themes and as a scalable SVG, the web
page's icons (192 and 512 px), and the two verdict bitmaps (a tick for right,
a cross for wrong). The PNGs carry no time or text chunk, so the same art
gives the same bytes. The output is committed; run this again only to change
the art (it takes about half a minute):

    python3 resources/make_art.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The 16 standard colours, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, YELLOW, WHITE, GREY = 0, 4, 11, 15, 8

# The sizes of the hicolor icon theme the desktop icon comes in.
DESKTOP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The web page's icons: the browser's tab and a phone's home screen.
WEB_SIZES = (192, 512)

# The icon's drawing on its 32 x 32 grid: a rounded tile (corners around the
# square INNER..32-INNER) with a white rim, navy inside, and a yellow
# multiplication sign of two strokes.
INNER = 5
RIM_RADIUS, TILE_RADIUS = 4.5, 3.2
SIGN_STROKES = ((9, 9, 23, 23), (23, 9, 9, 23))
SIGN_HALF_WIDTH = 2.6


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def icon_colour(cx, cy):
    """The icon's colour index at a point of its 32 x 32 grid, None outside."""
    # A rounded navy tile with a white rim...
    inset = max(abs(cx - 16) - (16 - INNER), 0), max(abs(cy - 16) - (16 - INNER), 0)
    corner = math.hypot(*inset)
    if corner > RIM_RADIUS:
        return None
    colour = WHITE if corner > TILE_RADIUS else NAVY
    # ...carrying a yellow multiplication sign.
    d = min(dist_to_segment(cx, cy, *stroke) for stroke in SIGN_STROKES)
    if d < SIGN_HALF_WIDTH and colour == NAVY:
        colour = YELLOW
    return colour


def icon_pixels():
    """Rows top to bottom of (colour index, transparent)."""
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            colour = icon_colour(x + 0.5, y + 0.5)
            row.append((BLACK, True) if colour is None else (colour, False))
        rows.append(row)
    return rows


def icon_16_colours():
    """The 32 x 32 image in 16 colours: a DIB with its AND mask."""
    rows = icon_pixels()
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        for x in range(0, 32, 2):
            xor.append((row[x][0] << 4) | row[x + 1][0])
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if row[x][1] else 0)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    return header + palette + bytes(xor) + bytes(mask)


def icon_rgba(size):
    """The icon at size x size in 32-bit colour with alpha: a DIB with its AND mask."""
    pixels = rgba_pixels(size)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):  # bottom-up
        row = pixels[y * size:(y + 1) * size]
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
        bits = bytearray((size + 31) // 32 * 4)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def write_icon(path):
    """The 32 x 32 image in 16 colours stays first, as the version resources
    expect; Windows picks the others by size. The 256 one is a PNG, as Windows
    Vista and later read that size."""
    images = [(32, 16, 4, icon_16_colours())]
    images += [(size, 0, 32, icon_rgba(size)) for size in (16, 24, 48)]
    images.append((256, 0, 32, png_bytes(256)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image),
                                 offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(directory + b"".join(image for _, _, _, image in images))


def rgba_pixels(size, samples=4):
    """The icon at any size, rows top to bottom of (r, g, b, a), each pixel
    averaged from samples x samples points of the same drawing."""
    pixels = []
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    scale = 32 / size
                    colour = icon_colour((x + (sx + 0.5) / samples) * scale,
                                         (y + (sy + 0.5) / samples) * scale)
                    if colour is not None:
                        pr, pg, pb = PALETTE[colour]
                        r, g, b, a = r + pr, g + pg, b + pb, a + 1
            n = samples * samples
            pixels.append((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
    return pixels


def png_bytes(size):
    """The icon at any size as an RGBA PNG."""
    pixels = rgba_pixels(size)
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for pixel in pixels[y * size:(y + 1) * size]:
            raw += bytes(pixel)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def write_png(path, size):
    with open(path, "wb") as f:
        f.write(png_bytes(size))


def svg_text():
    """The same drawing as a scalable SVG on the 32 x 32 grid."""
    def hex_colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    def rounded_square(radius, colour):
        start, side = INNER - radius, 32 - 2 * (INNER - radius)
        return ('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>\n' %
                (start, start, side, side, radius, hex_colour(colour)))

    strokes = "".join('    <line x1="%g" y1="%g" x2="%g" y2="%g"/>\n' % stroke for stroke in SIGN_STROKES)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n' +
            rounded_square(RIM_RADIUS, WHITE) + rounded_square(TILE_RADIUS, NAVY) +
            '  <g stroke="%s" stroke-width="%g" stroke-linecap="round">\n' %
            (hex_colour(YELLOW), 2 * SIGN_HALF_WIDTH) + strokes +
            "  </g>\n</svg>\n")


def write_bmp(path, size, shape, ink, background):
    """24-bit bitmap; the lower-left pixel is always background."""
    stride = (size * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(size)):
        line = bytearray()
        for x in range(size):
            r, g, b = ink if shape(x + 0.5, y + 0.5) else background
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + bytes(data))


def tick(x, y):
    return min(dist_to_segment(x, y, 4, 12, 9.5, 18.5), dist_to_segment(x, y, 9.5, 18.5, 20, 5)) < 2.1


def cross(x, y):
    return min(dist_to_segment(x, y, 5, 5, 19, 19), dist_to_segment(x, y, 19, 5, 5, 19)) < 2.1


if __name__ == "__main__":
    write_icon(os.path.join(ROOT, "resources", "MainIcon.ico"))
    icons = os.path.join(ROOT, "resources", "icons")
    os.makedirs(icons, exist_ok=True)
    for size in DESKTOP_SIZES:
        write_png(os.path.join(icons, "rachulec-%d.png" % size), size)
    with open(os.path.join(icons, "rachulec.svg"), "w", newline="\n") as f:
        f.write(svg_text())
    for size in WEB_SIZES:
        write_png(os.path.join(ROOT, "app", "web", "icon-%d.png" % size), size)
    magenta = (255, 0, 255)  # left unpainted when shown
    write_bmp(os.path.join(ROOT, "Obrazki", "OK.bmp"), 24, tick, (0, 160, 0), magenta)
    write_bmp(os.path.join(ROOT, "Obrazki", "Blad.bmp"), 24, cross, (208, 0, 0), magenta)
