#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""Finds a small picture, pixel for pixel, in a screenshot.

Usage: find_picture.py SHOT PART
Prints "x y" of each place where PART appears whole in SHOT, one a line, and
exits 1 where it appears nowhere. Both are read through ImageMagick.
"""
import os
import sys

# No bytecode is left beside the module in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixels import rgb  # noqa: E402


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
