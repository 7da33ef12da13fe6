#!/usr/bin/env python3
"""The icon set as checked in: every desktop size and the page's two, each a
square RGBA PNG of the size its name says, drawn at that size (not enlarged
from a smaller one), without a time or text chunk; the scalable one an SVG on
a square canvas; and the Windows icon's 256 px image the very same PNG.

    check-icons.py SOURCE_DIR
"""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

DESKTOP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WEB_SIZES = (192, 512)
# Chunks that would make the same art differ from one run to the next.
VARYING_CHUNKS = {b"tIME", b"tEXt", b"zTXt", b"iTXt"}

failures = []


def fail(message):
    failures.append(message)


def chunks(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % name)
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if crc != zlib.crc32(kind + body):
            raise ValueError("%s: chunk %r has a wrong CRC" % (name, kind))
        yield kind, body
        at += 12 + length


def alpha_rows(data, name):
    """The alpha of every pixel of an 8-bit RGBA PNG, rows top to bottom."""
    found = list(chunks(data, name))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", found[0][1])
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("%s is not 8-bit RGBA without interlacing" % name)
    raw = zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    stride, rows, previous = width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                raise ValueError("%s: unknown filter %d" % (name, kind))
        rows.append(bytes(line[3::4]))
        previous = bytes(line)
    return width, height, rows


def check_png(path, size):
    name = os.path.relpath(path, source)
    try:
        data = open(path, "rb").read()
        kinds = [kind for kind, _ in chunks(data, name)]
        width, height, rows = alpha_rows(data, name)
    except (OSError, ValueError, zlib.error, struct.error) as e:
        fail(str(e))
        return
    if (width, height) != (size, size):
        fail("%s is %d x %d" % (name, width, height))
    if VARYING_CHUNKS & set(kinds):
        fail("%s carries %s" % (name, sorted(k.decode() for k in VARYING_CHUNKS & set(kinds))))
    # An icon drawn at its size has a smooth edge of its own: the alpha
    # changes between neighbours within most 4 x 4 blocks along it, where
    # one enlarged fourfold by repeating pixels changes only between blocks.
    if size >= 128:
        inside_changes = sum(1 for y in range(height) for x in range(1, width)
                             if x % 4 and rows[y][x] != rows[y][x - 1])
        if inside_changes == 0:
            fail("%s is enlarged from a smaller image, not drawn at its size" % name)


source = sys.argv[1]
icons = os.path.join(source, "resources", "icons")
for size in DESKTOP_SIZES:
    check_png(os.path.join(icons, "rachulec-%d.png" % size), size)
for size in WEB_SIZES:
    check_png(os.path.join(source, "app", "web", "icon-%d.png" % size), size)
expected = {"rachulec-%d.png" % size for size in DESKTOP_SIZES} | {"rachulec.svg"}
if set(os.listdir(icons)) != expected:
    fail("resources/icons holds %s, not %s" % (sorted(os.listdir(icons)), sorted(expected)))

try:
    svg = ElementTree.parse(os.path.join(icons, "rachulec.svg")).getroot()
    box = svg.get("viewBox", "").split()
    if svg.tag != "{http://www.w3.org/2000/svg}svg" or len(box) != 4 or box[2] != box[3]:
        fail("rachulec.svg is no SVG on a square canvas")
except (OSError, ElementTree.ParseError) as e:
    fail("rachulec.svg: %s" % e)

# One drawing for every realisation: Windows' largest image is the desktop's.
ico = open(os.path.join(source, "resources", "MainIcon.ico"), "rb").read()
(count,) = struct.unpack("<H", ico[4:6])
largest = None
for i in range(count):
    width, _, _, _, _, _, length, offset = struct.unpack("<BBBBHHII", ico[6 + 16 * i:22 + 16 * i])
    if width == 0:
        largest = ico[offset:offset + length]
if largest != open(os.path.join(icons, "rachulec-256.png"), "rb").read():
    fail("MainIcon.ico's 256 px image is not resources/icons/rachulec-256.png")

for message in failures:
    print("FAIL: " + message, file=sys.stderr)
sys.exit(1 if failures else 0)
