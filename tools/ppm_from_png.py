#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time helper: writes a PNG picture again as binary PPM (P6), which the
program can use straight from its resources without decoding anything.

Usage: ppm_from_png.py IN.png OUT.ppm

It runs on the machine that builds, which in a cross build is not the one the
program is built for, so it is Python with its standard library alone. It
reads what assets/ holds: 8-bit grey, RGB or palette pictures, with or
without alpha, not interlaced. PPM has no alpha: a picture that has one is
flattened onto white, as the window shows it, in the arithmetic Qt's QColor
does it in (16-bit channels, single-precision fractions), which the
converter before this one used, so that the bytes stay what they were.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Samples a pixel has, by colour type: grey, RGB, palette, grey+alpha, RGBA.
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class Unreadable(Exception):
    pass


def f32(x):
    """x rounded to single precision, as a float variable in C++ holds it."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def chunks(data):
    if not data.startswith(SIGNATURE):
        raise Unreadable("not a PNG file")
    at = len(SIGNATURE)
    while at + 12 <= len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        body = data[at + 8 : at + 8 + length]
        if len(body) != length:
            raise Unreadable("cut short")
        (crc,) = struct.unpack(">I", data[at + 8 + length : at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise Unreadable(f"bad checksum in {kind.decode('latin-1')}")
        yield kind, body
        if kind == b"IEND":
            return
        at += 12 + length
    raise Unreadable("no IEND")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfiltered_rows(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        if at + 1 + stride > len(raw):
            raise Unreadable("too little picture data")
        kind = raw[at]
        row = bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                up_left = previous[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise Unreadable(f"unknown row filter {kind}")
        rows.append(row)
        previous = row
    return rows


def div_257(x):
    """A 16-bit channel as 8 bits, rounded as QRgba64 does."""
    x += 128
    return (x - (x >> 8)) >> 8


def on_white(r, g, b, a):
    """One 8-bit pixel flattened onto white: QColor's fractions of its 16-bit
    channels, mixed in double, stored back through QColor::fromRgbF."""
    alpha = f32(a * 257 / 65535)
    out = []
    for v in (r, g, b):
        fraction = f32(v * 257 / 65535)
        mixed = f32(fraction * alpha + 1 - alpha)
        wide = int(f32(f32(mixed * 65535) + 0.5))
        out.append(div_257(wide))
    return bytes(out)


def decode(data):
    header = None
    palette = b""
    transparency = None
    compressed = bytearray()
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise Unreadable("no IHDR")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in SAMPLES:
        raise Unreadable(f"bit depth {depth}, colour type {colour}: not read here")
    if interlace:
        raise Unreadable("interlaced: not read here")
    rows = unfiltered_rows(zlib.decompress(bytes(compressed)), width, height, SAMPLES[colour])

    if colour == 3:
        entries = len(palette) // 3
        alphas = list(transparency or b"") + [255] * entries
        table = [tuple(palette[3 * i : 3 * i + 3]) + (alphas[i],) for i in range(entries)]
        pixels = ([table[i] for i in row] for row in rows)
        has_alpha = any(entry[3] != 255 for entry in table)
    elif colour in (0, 4):
        step = SAMPLES[colour]
        pixels = (
            [(row[i], row[i], row[i], row[i + 1] if step == 2 else 255) for i in range(0, len(row), step)]
            for row in rows
        )
        has_alpha = colour == 4
    else:
        step = SAMPLES[colour]
        pixels = (
            [tuple(row[i : i + 3]) + ((row[i + 3],) if step == 4 else (255,)) for i in range(0, len(row), step)]
            for row in rows
        )
        has_alpha = colour == 6
    if (colour in (0, 2)) and transparency is not None:
        raise Unreadable("a colour key (tRNS) on a grey or RGB picture: not read here")

    out = bytearray()
    for row in pixels:
        for r, g, b, a in row:
            out += on_white(r, g, b, a) if has_alpha else bytes((r, g, b))
    return width, height, bytes(out)


def main(argv):
    if len(argv) != 3:
        print("usage: ppm_from_png.py IN.png OUT.ppm", file=sys.stderr)
        return 2
    try:
        with open(argv[1], "rb") as f:
            width, height, pixels = decode(f.read())
    except (OSError, Unreadable, zlib.error) as e:
        print(f"ppm_from_png: cannot read {argv[1]}: {e}", file=sys.stderr)
        return 1
    try:
        with open(argv[2], "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)
    except OSError as e:
        print(f"ppm_from_png: cannot write {argv[2]}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
