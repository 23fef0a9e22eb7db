#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""quembar-tarvolin as a magnifier and a sighted keyboard user meet it: what
AT-SPI says is where, against what the screen shows.

- Hit-testing: every object the window shows is what AT-SPI finds at its
  centre (getAccessibleAtPoint, from the window down), or one of its own
  parts is: a magnifier's or a screen reader's pointer meets it there.
- The focus: each control that can hold it, read from screenshots with the
  focus on it and elsewhere, in its weakest state (its text not selected). Where the two differ by a contrast of 3:1 or more must be at least
  the area of a perimeter two CSS pixels thick (WCAG 2.4.13); the rest of
  the window shows what it showed.

Runs inside with-atspi-bus.sh (the buses) inside run-on-x.sh (the X server).
Usage: on_screen_test.py SCALE BINARY, SCALE a factor (QT_SCALE_FACTOR), or
dpi:N for the X resource Xft.dpi at N.
"""

import os
import subprocess
import sys
import time

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "desktops"))
import atspi_helpers as atspi  # noqa: E402
import pixels  # noqa: E402
from pixels import contrast  # noqa: E402
from atspi_helpers import (WINDOW_NAME, children, design, fail, has_state,  # noqa: E402
                           note, wait_until, xdotool)

WAIT_SECONDS = float(os.environ.get("QUEMBAR_A11Y_WAIT", "20"))
GLib, pyatspi = atspi.use("on-screen", WAIT_SECONDS)

RESULTS_FRAME = design.text("text.tabla")
# Those of the results frame, by what they are called.
RESULT_BOXES = [design.text("spoken." + box) for box in ["txtO", "TxtKO", "TxtMO", "Label5"]]


# --- the screen -----------------------------------------------------------------

class Shot:
    """The X screen as it is now, pixel for pixel."""

    def __init__(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True, timeout=WAIT_SECONDS).stdout
        self.width, self.height, self.pixels = pixels.ppm(data)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]


def changed(focused, unfocused, box, margin):
    """The pixels of box, grown by margin, that the two shots show 3:1 or more
    apart, how many differ at all, and the least contrast of the first."""
    x, y, w, h = box
    count, differ, least = 0, 0, None
    for py in range(max(0, y - margin), min(focused.height, y + h + margin)):
        for px in range(max(0, x - margin), min(focused.width, x + w + margin)):
            a, b = focused.at(px, py), unfocused.at(px, py)
            if a != b:
                differ += 1
                ratio = contrast(a, b)
                if ratio >= 3:
                    count += 1
                    least = ratio if least is None else min(least, ratio)
    return count, differ, least


# --- the window -----------------------------------------------------------------

def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(box, outer):
    x, y, w, h = box
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def shown_objects(window):
    """Every object on view in the window, each with the path of names to it."""
    out = []

    def walk(accessible, path):
        for c in children(accessible):
            if not has_state(c, pyatspi.STATE_SHOWING):
                continue
            here = path + [f"{c.getRoleName()} '{c.name}'"]
            out.append((c, " / ".join(here)))
            walk(c, here)
    walk(window, [])
    return out


def found_at(window, x, y):
    """What a client finds at a point, asking from the window down."""
    found = window.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    for _ in range(16):
        if found is None or "Component" not in pyatspi.listInterfaces(found):
            break
        deeper = found.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if deeper is None or deeper == found:
            break
        found = deeper
    return found


def within(found, obj):
    while found is not None:
        if found == obj:
            return True
        found = found.parent
    return False


def check_hits(window):
    area = extents(window)
    checked = 0
    for obj, path in shown_objects(window):
        box = extents(obj)
        # What the window draws: an announcement stands nowhere on it.
        if not inside(box, area):
            continue
        x, y, w, h = box
        cx, cy = x + w // 2, y + h // 2
        found = found_at(window, cx, cy)
        # Qt 6.4's own combo box finds no child of its own at a point (it
        # holds the point on the screen against its field's own rectangle):
        # there the list stands for its field.
        field_of_list = (found is not None and found == obj.parent
                         and found.getRole() == pyatspi.ROLE_COMBO_BOX)
        if not within(found, obj) and not field_of_list:
            what = f"{found.getRoleName()} '{found.name}'" if found is not None else "nothing"
            fail(f"at the centre ({cx}, {cy}) of {path} at {box}, AT-SPI finds {what}")
        checked += 1
    note(f"hit-testing: each of {checked} objects on view is found at its centre")


def focusable(window):
    """The controls that can hold the focus, by a name for each."""
    out = {}
    for c in children(window):
        if c.getRole() == pyatspi.ROLE_COMBO_BOX:
            out["list " + c.description.split(" ")[0] + " " + c.description.split(" ")[1]] = c
        elif c.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            out["button " + c.name] = c
    frame = [c for c in children(window) if c.name == RESULTS_FRAME][0]
    for c in children(frame):
        if c.getRole() == pyatspi.ROLE_TEXT and c.name in RESULT_BOXES:
            out["box " + c.name] = c
    return out


def focused(window):
    """What has the focus; an object that goes away as it is asked (an
    announcement's) is asked about again."""
    return wait_until("the tree to be read", lambda: [
        c for c in atspi.descendants(window) if has_state(c, pyatspi.STATE_FOCUSED)] or [None])


def focus(window, control, name, weakest):
    """Tab to control, as a keyboard user does."""
    for _ in range(12):
        before = focused(window)
        if control in before:
            break
        xdotool("key", "Tab")
        wait_until(f"the focus to move on towards {name}",
                   lambda: focused(window) not in ([None], before))
    wait_until(f"the focus on {name}", lambda: has_state(control, pyatspi.STATE_FOCUSED))
    if weakest:
        # Tab selects a field's text: Right takes the selection away, as a
        # user reading on does, and picks nothing.
        xdotool("key", "Right")


def check_focus(window, scale):
    controls = focusable(window)
    if len(controls) != 9:
        fail(f"expected 9 controls that can hold the focus, found {sorted(controls)}")
    names = list(controls)
    thick = int(2 * scale)
    for i, name in enumerate(names):
        control = controls[name]
        box = extents(control)
        _, _, w, h = box
        # The area of a perimeter two CSS pixels thick, in the screen's pixels.
        needed = w * h - max(0, w - 2 * thick) * max(0, h - 2 * thick)
        other = controls[names[(i + 1) % len(names)]]
        focus(window, other, names[(i + 1) % len(names)], False)
        unfocused = Shot()
        focus(window, control, name, not name.startswith("button "))
        seen = {"counts": (0, 0, None)}

        def shown():
            # Until the focused look has been drawn.
            seen["counts"] = changed(Shot(), unfocused, box, thick)
            return seen["counts"][0] >= needed

        wait_until(f"{name} at {box} to show the focus: {needed} pixels changed by 3:1 or more",
                   shown, seen=lambda: "{} of them, {} changed at all".format(*seen["counts"]))
        count, _, least = seen["counts"]
        note(f"{name}: {count} pixels change by {least:.2f}:1 or more ({needed} needed)")


# --- the run --------------------------------------------------------------------

def find_window(app):
    for w in children(app):
        if w.getRole() == pyatspi.ROLE_FRAME and w.name == WINDOW_NAME:
            return w
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    how, binary = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="C.UTF-8")
    if how.startswith("dpi:"):
        dpi = int(how[4:])
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True)
        scale = dpi / 96
    else:
        scale = float(how)
        env["QT_SCALE_FACTOR"] = how
    # Nothing under the pointer: a control it hovers looks otherwise.
    xdotool("mousemove", "0", "0")
    program = atspi.Program("quembar-on-screen.")
    try:
        program.start(binary, env)
        return run(program, scale)
    finally:
        program.close()


def run(program, scale):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_until("the program on the accessibility bus",
                     lambda: [a for a in children(desktop)
                              if a.get_process_id() == program.process.pid])[0]
    window = wait_until(f"the window '{WINDOW_NAME}'", lambda: find_window(app))
    # Done unrolling once its height has stood for a second.
    last = {"extents": None, "since": 0}

    def unrolled():
        now = extents(window)
        if now != last["extents"]:
            last.update(extents=now, since=time.monotonic())
        return time.monotonic() - last["since"] >= 1 and has_state(window, pyatspi.STATE_ACTIVE)

    wait_until("the window to stand at its height, active", unrolled)
    frame = [c for c in children(window) if c.name == RESULTS_FRAME][0]
    xdotool("key", "alt+c")
    wait_until(f"'{RESULTS_FRAME}' on view", lambda: has_state(frame, pyatspi.STATE_SHOWING))
    check_hits(window)
    check_focus(window, scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
