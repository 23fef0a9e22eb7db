# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixels of pictures and screenshots, and how far apart two colours are to
the eye: what the tests that read the window from pictures share."""
import subprocess


def ppm(data):
    """The width, height and RGB bytes of a binary PPM (P6, 8 bits)."""
    # P6 <w> <h> <max>\n then RGB bytes.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def rgb(path):
    """A picture's width, height and rows of RGB bytes, read through
    ImageMagick."""
    data = subprocess.run(['convert', path, '-depth', '8', 'ppm:-'], check=True,
                          capture_output=True).stdout
    w, h, pixels = ppm(data)
    return w, h, [pixels[y * w * 3:(y + 1) * w * 3] for y in range(h)]


def luminance(colour):
    """WCAG's relative luminance of an sRGB colour (0-255 a channel)."""
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG's contrast ratio of two colours, 1 to 21."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
