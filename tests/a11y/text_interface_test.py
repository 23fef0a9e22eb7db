#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every call of the text interface, on every text object, answers at once.

An assistive client may ask for the text around any offset, by any boundary,
and for any range: a screen reader does so on every key the user presses, and
a program that never answers is lost to its user for good. This test asks
each text object of the window (the four lists' fields, the three result
boxes and the tolerance box, untouched and typed into) for the text at,
before and after every offset that matters (-2 and -1, which mean the caret,
0, the last character, the end, past the end, and the ends of a 32-bit
integer) by every boundary, and for hostile ranges of text, attributes,
selections and edits. Each call has a deadline: a call that takes longer,
or a program that ends, fails the test at once.

Runs inside with-atspi-bus.sh (the buses) inside run-on-x.sh (the X server).
Usage: text_interface_test.py BINARY
"""

import os
import sys
import time

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_helpers as atspi  # noqa: E402
from atspi_helpers import (children, descendants, design, fail, has_state, note,  # noqa: E402
                           wait_until, xdotool)

WAIT_SECONDS = float(os.environ.get("QUEMBAR_A11Y_WAIT", "20"))
# How long one call may take before the program counts as hung. A call takes
# about a millisecond; the margin is for a machine with every core busy and
# the sanitizers' build.
CALL_SECONDS = float(os.environ.get("QUEMBAR_A11Y_CALL_WAIT", "5"))
GLib, pyatspi = atspi.use("text", WAIT_SECONDS)
from gi.repository import Atspi  # noqa: E402

INT_MIN = -(2 ** 31)
INT_MAX = 2 ** 31 - 1
BOUNDARIES = {
    "CHAR": pyatspi.TEXT_BOUNDARY_CHAR,
    "WORD_START": pyatspi.TEXT_BOUNDARY_WORD_START,
    "WORD_END": pyatspi.TEXT_BOUNDARY_WORD_END,
    "SENTENCE_START": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "SENTENCE_END": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "LINE_START": pyatspi.TEXT_BOUNDARY_LINE_START,
    "LINE_END": pyatspi.TEXT_BOUNDARY_LINE_END,
}
GRANULARITIES = {"CHAR": 0, "WORD": 1, "SENTENCE": 2, "LINE": 3, "PARAGRAPH": 4}

calls = 0


def call(what, function, *args):
    """One call with its deadline: the D-Bus timeout is the deadline, and a
    call that overruns it, or a program that is gone, ends the test."""
    global calls
    calls += 1
    began = time.monotonic()
    try:
        result = function(*args)
    except GLib.Error as error:
        seconds = time.monotonic() - began
        if not atspi.program.running():
            fail(f"{what}: the program ended (status {atspi.program.process.returncode})")
        if "timeout" in str(error).lower() or "did not receive a reply" in str(error).lower() \
                or seconds >= CALL_SECONDS:
            fail(f"{what}: no answer within {CALL_SECONDS:g}s ({error})")
        # A refusal is an answer: Qt need not implement every call.
        return None
    seconds = time.monotonic() - began
    if seconds >= CALL_SECONDS:
        fail(f"{what}: answered only after {seconds:.1f}s")
    if not atspi.program.running():
        fail(f"{what}: the program ended (status {atspi.program.process.returncode})")
    return result


def range_of(result):
    # pyatspi gives (text, start, end); Atspi's own calls give a TextRange.
    if isinstance(result, tuple):
        return result
    return result.content, result.start_offset, result.end_offset


def check_range(what, result, count):
    text, start, end = range_of(result)
    if (start, end) == (-1, -1) and not text:
        return
    if not (0 <= start <= end <= count):
        fail(f"{what}: gave the range {start}-{end} outside the text's {count} characters")
    if start == end and text:
        fail(f"{what}: gave '{text}' for the empty range {start}-{end}")


def offsets(count):
    return sorted({-2, -1, 0, max(0, count - 1), count, count + 1, INT_MIN, INT_MAX,
                   INT_MIN + 1, INT_MAX - 1})


def sweep(name, accessible):
    """Every read-only call at every offset and range that matters."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        fail(f"{name}: the text interface is gone (role {accessible.getRoleName()}, "
             f"states {accessible.getState().getStates()})")
    count = call(f"{name}: characterCount", lambda: text.characterCount)
    shown = call(f"{name}: getText(0, -1)", text.getText, 0, -1)
    if count is None or shown is None:
        fail(f"{name}: no text interface answers")
    for offset in offsets(count):
        for boundary, value in BOUNDARIES.items():
            for method in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                what = f"{name} '{shown}': {method}({offset}, {boundary})"
                result = call(what, getattr(text, method), offset, value)
                if result is not None:
                    check_range(what, result, count)
        for granularity, value in GRANULARITIES.items():
            what = f"{name} '{shown}': getStringAtOffset({offset}, {granularity})"
            result = call(what, Atspi.Text.get_string_at_offset, accessible, offset, value)
            if result is not None:
                check_range(what, result, count)
        call(f"{name}: getAttributeRun({offset})", text.getAttributeRun, offset, False)
        call(f"{name}: getAttributes({offset})", text.getAttributes, offset)
        call(f"{name}: getCharacterExtents({offset})", text.getCharacterExtents, offset,
             pyatspi.DESKTOP_COORDS)
        call(f"{name}: getSelection({offset})", text.getSelection, offset)
    # The characters one by one are the characters on screen, what a screen
    # reader says when the user reads by character, even where the box says
    # its whole text in words ("± 5%" as "más o menos 5 por ciento").
    for offset in range(count):
        what = f"{name} '{shown}': getTextAtOffset({offset}, CHAR)"
        got, start, end = call(what, text.getTextAtOffset, offset, pyatspi.TEXT_BOUNDARY_CHAR)
        if not start <= offset < end or len(got) != 1:
            fail(f"{what}: gave '{got}' {start}-{end}, expected one character at {offset}")
        if call(what, text.getText, start, end) != got:
            fail(f"{what}: gave '{got}' {start}-{end}, which getText does not give back")
    hostile = [(INT_MIN, INT_MAX), (INT_MIN, 0), (0, INT_MIN), (INT_MAX, INT_MIN), (INT_MIN, -1),
               (-1, INT_MAX), (INT_MAX - 1, INT_MAX), (-2, -1), (-1, -1), (count, 0),
               (0, count + 1), (count + 1, INT_MAX)]
    for start, end in hostile:
        call(f"{name}: getText({start}, {end})", text.getText, start, end)
    # Qt's AT-SPI bridge itself asks for the rectangle of every offset of the
    # range, one by one, so a range to INT_MAX never ends there, before the
    # program is asked anything; the ranges here stay near the text.
    for start, end in [(-1, count + 1), (count, 0), (0, count), (-2, -1)]:
        call(f"{name}: getRangeExtents({start}, {end})", text.getRangeExtents, start, end,
             pyatspi.DESKTOP_COORDS)
    for x, y in [(INT_MIN, INT_MIN), (INT_MAX, INT_MAX), (0, 0)]:
        call(f"{name}: getOffsetAtPoint({x}, {y})", text.getOffsetAtPoint, x, y,
             pyatspi.DESKTOP_COORDS)
    return count


def provoke(name, accessible):
    """The calls that change something, with hostile ranges; the box's
    text is put back afterwards where it can be."""
    text = accessible.queryText()
    count = text.characterCount
    ranges = [(INT_MIN, INT_MAX), (INT_MIN, 0), (0, INT_MIN), (INT_MAX, INT_MIN), (-1, INT_MAX),
              (INT_MAX - 1, INT_MAX), (count, 0), (0, count + 1)]
    for start, end in ranges:
        call(f"{name}: setSelection(0, {start}, {end})", text.setSelection, 0, start, end)
        call(f"{name}: addSelection({start}, {end})", text.addSelection, start, end)
    for index in [INT_MIN, -1, 0, 1, INT_MAX]:
        call(f"{name}: removeSelection({index})", text.removeSelection, index)
    for offset in offsets(count):
        call(f"{name}: setCaretOffset({offset})", text.setCaretOffset, offset)
    try:
        editable = accessible.queryEditableText()
    except NotImplementedError:
        return
    for offset in [INT_MIN, -2, -1, INT_MAX, INT_MAX - 1, count + 1]:
        call(f"{name}: insertText({offset}, 'x')", editable.insertText, offset, "x", 1)
    for start, end in ranges:
        call(f"{name}: deleteText({start}, {end})", editable.deleteText, start, end)
    for start, end in ranges:
        call(f"{name}: copyText({start}, {end})", editable.copyText, start, end)


def text_objects(window):
    found = []
    for accessible in descendants(window):
        try:
            if accessible.getRole() != pyatspi.ROLE_TEXT:
                continue
            accessible.queryText()
        except (NotImplementedError, GLib.Error):
            continue
        found.append(accessible)
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    # Every call of this script waits that long, and no longer, for its answer.
    Atspi.set_timeout(int(CALL_SECONDS * 1000), int(WAIT_SECONDS * 1000))
    program = atspi.Program("quembar-text-app.")
    try:
        program.start(sys.argv[1], dict(os.environ, LC_ALL="C.UTF-8"))
        return run(program)
    finally:
        program.close()


def run(program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_until("the program on the accessibility bus", lambda: next(
        (a for a in children(desktop) if a.get_process_id() == program.process.pid), None))
    window = wait_until("the window", lambda: next(
        (w for w in children(app) if has_state(w, pyatspi.STATE_SHOWING)), None))
    wait_until("the window to be active", lambda: has_state(window, pyatspi.STATE_ACTIVE))

    # A pick in the first list puts the caret at the end of its field, where
    # word navigation begins; Alt+C fills and shows the result boxes.
    xdotool("key", "--delay", "15", "Down", "Down", "alt+c")
    frame = wait_until("the results", lambda: next(
        (c for c in descendants(window) if c.name == design.text("text.tabla")
         and has_state(c, pyatspi.STATE_SHOWING)), None))
    wait_until("the tolerance box to hold the tolerance", lambda: any(
        c.queryText().characterCount > 0 for c in children(frame)
        if c.getRole() == pyatspi.ROLE_TEXT and c.name == design.text("spoken.Label5")))

    objects = text_objects(window)
    names = [f"{o.name or o.parent.name}" for o in objects]
    if len(objects) < 8:
        fail(f"expected the four lists' fields and the four result boxes, found {names}")
    for accessible, name in zip(objects, names):
        count = sweep(name, accessible)
        note(f"'{name}' ({count} characters) answered every call")

    # The tolerance box once typed into: its own characters, no longer the
    # words Calcular gave it.
    tolerance = next(o for o in objects
                     if o.name == design.text("spoken.Label5") and o.parent == frame)
    tolerance.queryComponent().grabFocus()
    wait_until("the tolerance box to take the focus",
               lambda: has_state(tolerance, pyatspi.STATE_FOCUSED))
    xdotool("key", "--delay", "15", "End", "x", "Home")
    wait_until("the typed character", lambda: "x" in tolerance.queryText().getText(0, -1),
               seen=lambda: (tolerance.queryText().getText(0, -1),
                             has_state(tolerance, pyatspi.STATE_FOCUSED),
                             has_state(window, pyatspi.STATE_ACTIVE)))
    sweep(f"{tolerance.name}, typed into", tolerance)
    note("the typed-into tolerance box answered every call")

    for accessible, name in zip(objects, names):
        provoke(name, accessible)
        sweep(name, accessible)
    note(f"{calls} calls, each answered within {CALL_SECONDS:g}s; the program still runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
