#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""Finds a small picture, pixel for pixel, in a screenshot.

Usage: find_picture.py SHOT PART
Prints "x y" of each place where PART appears whole in SHOT, one a line, and
exits 1 where it appears nowhere. Both are read through ImageMagick.
"""
import subprocess
import sys


def rgb(path):
    data = subprocess.run(['convert', path, '-depth', '8', 'ppm:-'], check=True,
                          capture_output=True).stdout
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
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return w, h, [pixels[y * w * 3:(y + 1) * w * 3] for y in range(h)]


def main():
    sw, sh, shot = rgb(sys.argv[1])
    pw, ph, part = rgb(sys.argv[2])
    # A row of the part with most detail finds the candidates fast.
    key = max(range(ph), key=lambda r: len(set(part[r][i:i + 3] for i in range(0, pw * 3, 3))))
    found = []
    for y in range(key, sh - (ph - key) + 1):
        row = shot[y]
        start = 0
        while True:
            i = row.find(part[key], start)
            if i < 0:
                break
            start = i + 1
            if i % 3:
                continue
            x, top = i // 3, y - key
            if all(shot[top + r][i:i + pw * 3] == part[r] for r in range(ph)):
                found.append((x, top))
    for x, y in found:
        print(x, y)
    sys.exit(0 if found else 1)


if __name__ == '__main__':
    main()
