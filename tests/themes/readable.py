# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether a person can read the window's texts on the screenshots of one
theme: for every text and leader line, the contrast ratio of its ink against
the ground it is drawn on (WCAG 2, at least 4.5:1), the ink kept inside its
box, and what OCR reads there.

The ground of a place is its most frequent colour; the ink is the colour
that stands out most from it, taken at the tenth strongest pixel so that a
stray pixel of another colour decides nothing. Anti-aliased edges lie
between the two and are not counted against the text.

OCR (tesseract, Spanish) is asked only where it reads the window's own
drawing reliably at scale 1: the heading, the labels, the caption, the
button, the list fields, the opened list, the context menu and the farewell
box. The result digits, the tolerance and the unit signs are too short for
it, and are judged by contrast alone.

Usage: readable.py THEME SHOTS_DIR   (window.png, list.png, menu.png,
farewell.png, as theme_test.sh takes them)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

# The screenshots are read as the desktops tests read theirs; no bytecode
# is left beside that module in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktops"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
import design  # noqa: E402
from pixels import contrast, luminance, rgb  # noqa: E402

# Whether each theme's palette is dark. The controls that follow the desktop
# must be as dark, or the theme never reached the program and nothing was
# tested. Qt 6.4's gtk3 platform theme gives GTK's HighContrastInverse no
# palette of its own, so there it is light; a later Qt may make it dark.
DARK = {"default": False, "adwaita": False, "adwaita_dark": True, "high_contrast": False,
        "high_contrast_inverse": None, "qt6ct_dark": True, "breeze_dark": True}

MIN_CONTRAST = 4.5

# Places on the window, in pixels from the client area's corner at scale 1,
# taken from the design's rectangles (tests/design.txt): name, x, y, width,
# height, the text OCR must read there (None: not asked), and whether the
# place is a control's inside, whose edge a text must not reach (a text cut
# by its box runs into the edge).


def inside(name, left, top, right, bottom):
    """The control's rectangle, with so many pixels off each edge."""
    x, y, w, h = design.client_rect(name)
    return x + left, y + top, w - left - right, h - top - bottom


def label_row(name, list_name):
    """A label's line, from the window's edge to just before its list."""
    _, y, _, _ = design.client_rect(name)
    return 0, y - 5, design.client_rect(list_name)[0] - 2, 20


def frame_label(name, box_name):
    """A label in the results frame, up to the box beside it."""
    x, y, _, _ = design.client_rect(name)
    return x - 3, y - 3, design.client_rect(box_name)[0] - x + 1, 18


def leader(name):
    """The middle of a leader line, with the white beside it."""
    x1, y1, x2, y2 = (v // design.TWIPS_PER_PIXEL for v in design.ints("line." + name))
    if x1 == x2:
        return x1 - 6, 220, 13, 40
    return 213, y1 - 6, x1 - 5 - 213, 13


def caption():
    """The frame's caption, set into its top edge."""
    x, y, _, _ = design.client_rect("tabla")
    return x + 8, y - 1, 104, 14


def heading():
    x, y, w, h = design.client_rect("Label6")
    return x - 8, y - 6, w + 34, h + 4


def shown(text):
    """A caption as it stands on the screen, its mnemonic's & not drawn."""
    return text.replace("&", "")


WINDOW = [
    ("heading", *heading(), design.text("text.Label6"), False),
    *[(label, *label_row(label, box), design.text("text." + label), False)
      for label, box in [("Label1", "cmbcolor1"), ("Label2", "cmbcolor2"),
                         ("Label3", "cmbcolor3"), ("Label4", "cmbtolerancia")]],
    *[(name, *inside(name, 1, 3, 22, 2), design.text("text.initial.colour"), True)
      for name in ["cmbcolor1", "cmbcolor2", "cmbcolor3"]],
    ("cmbtolerancia", *inside("cmbtolerancia", 1, 3, 22, 2),
     design.text("text.initial.tolerance"), True),
    ("cmdcalcular", *inside("cmdcalcular", 6, 6, 6, 6), shown(design.text("text.cmdcalcular")), True),
    ("caption", *caption(), design.text("text.tabla"), False),
    *[(name, *inside(name, 2, 2, 2, 2), None, True) for name in ["txtO", "TxtKO", "TxtMO", "TxtTol"]],
    ("Label5", *frame_label("Label5", "TxtTol"), design.text("text.Label5"), False),
    # The leader lines, each with the white beside it.
    *[(name, *leader(name), None, False) for name in [f"Line{n}" for n in range(1, 9)]],
]

# The other windows, read whole: the lines OCR must find in each. What OCR
# does not read reliably is left to the contrast alone: the farewell box's
# button, beside its icon; the menu's shortcuts; and a menu entry that is
# greyed out, as "Seleccionar todo" is once everything is selected.
POPUPS = {
    "list": design.text("colours").split(),
    "menu": ["Copiar"],
    # A capital I and a small l look alike in a sans-serif: "Ilvaneth" is
    # left out, and so is the second line's last word.
    "farewell": [design.text("text.farewell.1").replace(" Ilvaneth", ""),
                 design.text("text.farewell.2").rsplit(" ", 1)[0],
                 design.text("text.farewell.3")],
}

# How tesseract is told to lay out what it reads, tried in turn until one
# reads what is expected: a text of the window as one line, then as one
# word; a window as one block, a column of lines of different sizes, or
# scattered text. Which of them reads a short word or an underlined
# mnemonic depends on the look of the theme and on tesseract's version.
LINE_LAYOUTS = (7, 8)
PAGE_LAYOUTS = (6, 4, 11)


def read_ppm(path):
    """An image as (width, height, rows of (r, g, b)), through ImageMagick."""
    width, height, rows = rgb(path)
    return width, height, [[tuple(row[i:i + 3]) for i in range(0, 3 * width, 3)] for row in rows]


def measure(rows, x, y, w, h):
    """The ground, the ink and their contrast ratio in a place, and whether
    ink reaches the place's edge."""
    counts = {}
    for row in rows[y:y + h]:
        for p in row[x:x + w]:
            counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    ratios = {p: contrast(p, ground) for p in counts}
    strongest = sorted(((ratios[p], p) for p in counts for _ in range(min(counts[p], 10))),
                       reverse=True)
    ratio, ink = strongest[min(9, len(strongest) - 1)]
    edge = [rows[y][i] for i in range(x, x + w)] + [rows[y + h - 1][i] for i in range(x, x + w)]
    edge += [rows[j][x] for j in range(y, y + h)] + [rows[j][x + w - 1] for j in range(y, y + h)]
    # Half the ink's contrast is well inside a glyph's anti-aliased edge.
    touches = any(ratios[p] > max(1.5, ratio / 2) for p in edge)
    return ground, ink, ratio, touches


def hexrgb(rgb):
    return "#%02X%02X%02X" % rgb


# tesseract and ImageMagick start an OpenMP thread for every core and spin
# them while they wait; with other tests busy on the same cores, one small
# crop then took ten seconds instead of a tenth of one. A crop this size has
# no use for more than one thread.
ONE_THREAD = dict(os.environ, OMP_THREAD_LIMIT="1", MAGICK_THREAD_LIMIT="1")


def ocr(path, crop, ground_is_dark, psm):
    """What tesseract reads in a crop of the picture, enlarged four times,
    black on white. A whole window loses its outer pixels first: a frame
    drawn round all of it reads to tesseract as one box, and nothing in it."""
    with tempfile.TemporaryDirectory() as tmp:
        big = os.path.join(tmp, "crop.png")
        args = ["convert", path]
        if crop:
            x, y, w, h = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        else:
            args += ["-shave", "3x3"]
        args += ["-colorspace", "Gray"]
        if ground_is_dark:
            args += ["-negate"]
        # Ground to white, ink to black: a dark theme's grey on grey, turned
        # round, is too faint for tesseract as it stands.
        args += ["-auto-level", "-bordercolor", "white", "-border", "6", "-resize", "400%", big]
        subprocess.run(args, check=True, env=ONE_THREAD)
        out = subprocess.run(["tesseract", big, "stdout", "-l", "spa", "--psm", str(psm)],
                             check=True, capture_output=True, text=True, env=ONE_THREAD).stdout
    return " ".join(out.split())


def letters(text):
    """The text with its accents taken off: whether tesseract reads an accent
    as a few pixels above a letter depends on its version (5.5 reads the é
    of "Café" as e; 5.3 keeps it). The exact texts are the window tests'
    to check; here what matters is that the words read."""
    return "".join(c for c in unicodedata.normalize("NFD", text)
                   if not unicodedata.combining(c))


def main():
    theme, shots = sys.argv[1], sys.argv[2]
    failures = []
    if shutil.which("tesseract") is None or "spa" not in subprocess.run(
            ["tesseract", "--list-langs"], capture_output=True, text=True).stdout.split():
        print("readable: tesseract with its Spanish data is missing (tesseract-ocr, "
              "tesseract-ocr-spa; tools/install-deps.sh installs them)", file=sys.stderr)
        return 2

    path = os.path.join(shots, "window.png")
    _, _, rows = read_ppm(path)
    system_ground = None
    for name, x, y, w, h, text, inside in WINDOW:
        ground, ink, ratio, touches = measure(rows, x, y, w, h)
        if name == "cmbcolor2":
            system_ground = ground
        line = f"{theme} {name}: ink {hexrgb(ink)} on {hexrgb(ground)}, {ratio:.2f}:1"
        if ratio < MIN_CONTRAST:
            failures.append(f"{name} reads at {ratio:.2f}:1 ({hexrgb(ink)} on {hexrgb(ground)})")
        if inside and touches:
            failures.append(f"{name}: the text runs into its box's edge")
        if text:
            for layout in LINE_LAYOUTS:
                seen = ocr(path, (x, y, w, h), luminance(ground) < luminance(ink), layout)
                if letters(seen) == letters(text):
                    break
            line += f', OCR "{seen}"'
            if letters(seen) != letters(text):
                failures.append(f'{name}: OCR reads "{seen}", not "{text}"')
        print(line)

    dark = luminance(system_ground) < 0.2
    if DARK[theme] is not None and DARK[theme] != dark:
        failures.append(f"the middle lists' field is {hexrgb(system_ground)}: the theme did not "
                        f"reach the program as {'dark' if DARK[theme] else 'light'}")

    for name, lines in POPUPS.items():
        path = os.path.join(shots, f"{name}.png")
        width, height, rows = read_ppm(path)
        ground, ink, ratio, _ = measure(rows, 0, 0, width, height)
        line = f"{theme} {name}: ink {hexrgb(ink)} on {hexrgb(ground)}, {ratio:.2f}:1"
        if ratio < MIN_CONTRAST:
            failures.append(f"the {name} reads at {ratio:.2f}:1")
        # What follows the desktop is as dark or as light as its palette.
        if (luminance(ground) < 0.2) != dark:
            failures.append(f"the {name}'s ground {hexrgb(ground)} does not follow the desktop, "
                            f"whose field is {hexrgb(system_ground)}")
        for layout in PAGE_LAYOUTS:
            seen = ocr(path, None, luminance(ground) < luminance(ink), layout)
            missing = [t for t in lines if letters(t) not in letters(seen)]
            if not missing:
                break
        line += f', OCR "{seen}"'
        if missing:
            failures.append(f"the {name}: OCR does not find {missing}")
        print(line)

    for f in failures:
        print(f"FAIL: {theme}: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
