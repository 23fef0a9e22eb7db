# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as designed, read from design.txt beside this file: the tests'
own statement of it, apart from the program's tables."""

import os

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "design.txt")


def _read():
    values = {}
    with open(_PATH, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("#") or "=" not in line:
                continue
            key, _, value = line.partition("=")
            values[key] = value
    return values


VALUES = _read()


def text(key):
    return VALUES[key]


def ints(key):
    return [int(word) for word in VALUES[key].split()]


def number(key):
    return float(VALUES[key])


TWIPS_PER_PIXEL = int(VALUES["twips_per_pixel"])
GROWTH_TWIPS = int(VALUES["unroll.growth"])
LIFT_TWIPS = int(VALUES["unroll.lift"])
STOP_TWIPS = int(VALUES["unroll.stop"])


def client_rect(name):
    """The control's rectangle in the client area, in pixels at scale 1: the
    frame's children moved by the frame's corner."""
    x, y, w, h = ints("rect." + name)
    if name in VALUES["in_frame"].split():
        fx, fy, _, _ = ints("rect.tabla")
        x, y = x + fx, y + fy
    return tuple(v // TWIPS_PER_PIXEL for v in (x, y, w, h))


def with_unit(value, unit):
    """A value as said with its unit ("ohm", "kiloohm", "megaohm"): the
    singular after a value of exactly 1, the plural after any other."""
    return f"{value} {VALUES['spoken.unit.%s.%s' % (unit, 'one' if str(value) == '1' else 'other')]}"


def lines(prefix):
    """The farewell's three lines, under PREFIX.1 to .3."""
    return [VALUES[f"{prefix}.{i}"] for i in (1, 2, 3)]
