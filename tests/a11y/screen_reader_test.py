#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""quembar-tarvolin as a screen reader meets it.

Starts the program and reads it the way Orca does, through AT-SPI: finds the
window in the accessibility tree by its spoken name, the heading by its role,
the lists by their labels (named without their colons), the bands by what
they say, picks a colour with the keyboard (XTEST, through xdotool), hears
the first band change, calculates with Alt+C, reads the results through the
Text interface (each a single run of text attributes, the tolerance in
words), hears them announced, and closes the window
through the farewell box.

Runs inside with-atspi-bus.sh (the buses) inside run-on-x.sh (the X server).
Usage: screen_reader_test.py BINARY
"""

import os
import sys
import time

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
# The helpers shared with Orca's test and the e2e tests, beside this script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_helpers as atspi  # noqa: E402
from atspi_helpers import (BOX_TITLE, POLL_SECONDS, WINDOW_NAME, children,  # noqa: E402
                           descendants, design, fail, has_state, note, wait_until, xdotool)

WAIT_SECONDS = float(os.environ.get("QUEMBAR_A11Y_WAIT", "20"))
GLib, pyatspi = atspi.use("a11y", WAIT_SECONDS)

# The window is described by its heading.
HEADING = design.text("text.Label6")
# The farewell's three lines as a screen reader says them: one line each.
FAREWELL = "\n".join(design.lines("spoken.farewell"))

# The four lists by the labels beside them, and what their fields show at first.
LISTS = [(design.text("spoken." + label), design.text("text.initial." + initial))
         for label, initial in [("Label1", "colour"), ("Label2", "colour"),
                                ("Label3", "colour"), ("Label4", "tolerance")]]
CALCULATE = design.text("spoken.cmdcalcular")

FIRST_BAND = "Primera banda primer d\u00edgito {}"
BANDS_AT_START = [FIRST_BAND.format("Negro 0"),
                  "Segunda banda segundo d\u00edgito Negro 0",
                  "Tercera banda multiplicador Negro por 1",
                  "Cuarta banda tolerancia Dorado m\u00e1s o menos 5 por ciento"]

RESULTS_FRAME = design.text("text.tabla")
RESULT_BOXES = [design.text("spoken." + box) for box in ["txtO", "TxtKO", "TxtMO", "Label5"]]


def related(accessible, relation):
    targets = []
    for r in accessible.getRelationSet():
        if r.getRelationType() == relation:
            targets.extend(r.getTarget(i) for i in range(r.getNTargets()))
    return targets


def text_of(accessible):
    """What the Text interface holds, as a screen reader reads a field."""
    return accessible.queryText().getText(0, -1)


def only(candidates, what):
    if len(candidates) != 1:
        fail(f"expected one {what}, found {len(candidates)}")
    return candidates[0]


def press(*keys):
    xdotool("key", "--delay", "15", *keys)


# --- what the program's window says of itself --------------------------------

def find_application(desktop, pid):
    for app in children(desktop):
        if app.get_process_id() == pid:
            return app
    return None


def find_window(app):
    for window in children(app):
        if window.name == WINDOW_NAME and has_state(window, pyatspi.STATE_SHOWING):
            return window
    return None


def spoken_label(control):
    """A control's label as a screen reader finds it: the names of the labels
    it is labelled by; failing those, its own name."""
    labels = [t.name for t in related(control, pyatspi.RELATION_LABELLED_BY)]
    return labels if labels else [control.name]


def check_heading(window):
    if window.description != HEADING:
        fail(f"the window is described as '{window.description}', expected '{HEADING}'")
    heading = only([c for c in children(window) if c.name == HEADING], f"heading '{HEADING}'")
    if heading.getRole() != pyatspi.ROLE_HEADING:
        fail(f"'{HEADING}' has the role {heading.getRoleName()}, expected heading")
    note(f"heading: '{HEADING}', which also describes the window")


def edit_field(combo):
    return only([c for c in children(combo) if c.getRole() == pyatspi.ROLE_TEXT],
                f"edit field in the list '{spoken_label(combo)}'")


def check_lists(window):
    combos = [c for c in children(window) if c.getRole() == pyatspi.ROLE_COMBO_BOX]
    if len(combos) != len(LISTS):
        fail(f"expected {len(LISTS)} combo boxes, found {len(combos)}: "
             f"{[c.name for c in combos]}")
    for combo in combos:
        labels = spoken_label(combo)
        if len(labels) != 1:
            fail(f"combo box '{combo.name}' has {len(labels)} labels: {labels}")
    found = sorted(spoken_label(combo)[0] for combo in combos)
    wanted = sorted(label for label, _ in LISTS)
    if found != wanted:
        fail(f"the lists are labelled {found}, expected {wanted} (named without colons)")
    by_label = {spoken_label(combo)[0]: combo for combo in combos}
    for label, shown in LISTS:
        combo = by_label[label]
        for target in related(combo, pyatspi.RELATION_LABELLED_BY):
            if combo not in related(target, pyatspi.RELATION_LABEL_FOR):
                fail(f"the label '{target.name}' does not say it labels its list")
        if not has_state(combo, pyatspi.STATE_SHOWING):
            fail(f"the list '{label}' is not showing")
        field = text_of(edit_field(combo))
        if field != shown:
            fail(f"the list '{label}' shows '{field}', expected '{shown}'")
        check_opening_key(combo, label)
    note(f"lists: {', '.join(f'{label} ({shown})' for label, shown in LISTS)}")
    return [by_label[label] for label, _ in LISTS]


# Down picks the next entry of a closed list; Alt+Down opens it, which is
# what a screen reader's where-am-I names, in Qt's words for the keys.
OPENING_KEY = "Alt+Abajo"


def check_opening_key(combo, label):
    action = combo.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("ShowMenu", "Press"):
        if wanted not in names:
            fail(f"the list '{label}' has no action {wanted}: {names}")
        key = action.getKeyBinding(names.index(wanted))
        if key != OPENING_KEY:
            fail(f"the list '{label}' names '{key}' as the key of {wanted}, "
                 f"expected '{OPENING_KEY}'")


def find_bands(window):
    bands = []
    for name in BANDS_AT_START:
        band = only([c for c in children(window) if c.name == name], f"object named '{name}'")
        if not has_state(band, pyatspi.STATE_SHOWING):
            fail(f"the band '{name}' is not showing")
        bands.append(band)
    note("bands: " + "; ".join(BANDS_AT_START))
    return bands


def check_picture_and_button(window):
    picture = only([c for c in children(window) if c.getRole() == pyatspi.ROLE_IMAGE
                    and c.name == "Dibujo de la resistencia"], "picture of the resistor")
    if not picture.description:
        fail("the picture of the resistor has no description")
    button = only([c for c in children(window) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and c.name == CALCULATE], f"button '{CALCULATE}'")
    if not has_state(button, pyatspi.STATE_FOCUSABLE):
        fail(f"the button '{CALCULATE}' cannot take the focus")


def find_results(window):
    frame = only([c for c in children(window) if c.name == RESULTS_FRAME],
                 f"'{RESULTS_FRAME}'")
    boxes = {}
    for name in RESULT_BOXES:
        boxes[name] = only([c for c in children(frame)
                            if c.name == name and c.getRole() == pyatspi.ROLE_TEXT],
                           f"text box '{name}' in '{RESULTS_FRAME}'")
    # Hidden until the first calculation, and so not yet to be read out.
    for accessible in [frame, *boxes.values()]:
        if has_state(accessible, pyatspi.STATE_SHOWING):
            fail(f"'{accessible.name}' is showing before any calculation")
    return frame, boxes


# --- the run ------------------------------------------------------------------

def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary = sys.argv[1]

    # Listening before the program starts: Qt asks the registry at start-up
    # which events anyone listens to, and sends only those.
    name_changes = []

    def on_name_change(event):
        try:
            name_changes.append((event.source, event.source.name))
        except GLib.Error:
            pass  # the object went away before it could be asked

    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")
    # What is announced outright (Qt 6.8 and later).
    announcements = []

    def on_announcement(event):
        if isinstance(event.any_data, str):
            announcements.append(event.any_data)

    pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")

    # Before Qt 6.8: the notifications that came into view, by the labels in
    # them, which is what Orca 43 speaks and brailles of one.
    def on_showing(event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                announcements.append(" ".join(c.name for c in children(event.source)
                                              if c.getRole() in (pyatspi.ROLE_LABEL,
                                                                 pyatspi.ROLE_STATIC)))
        except GLib.Error:
            pass  # the object went away before it could be asked

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    program = atspi.Program("quembar-a11y-app.")
    # The locale is pinned so that the decimal separator is known.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    try:
        program.start(binary, env)
        return run(program, name_changes, announcements)
    finally:
        program.close()


def run(program, name_changes, announcements):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_until("the program on the accessibility bus",
                     lambda: find_application(desktop, program.process.pid),
                     seen=lambda: [a.name for a in children(desktop)])
    if app.name != "quembar-tarvolin":
        fail(f"the application is called '{app.name}' on the bus")
    window = wait_until(f"the window '{WINDOW_NAME}'", lambda: find_window(app),
                        seen=lambda: [w.name for w in children(app)])
    note(f"window: '{window.name}'")
    check_heading(window)

    lists = check_lists(window)
    first_list = lists[0]
    bands = find_bands(window)
    check_picture_and_button(window)
    frame, boxes = find_results(window)

    # Keys go where the focus is; the focus starts in the first list.
    wait_until("the window to be active with the focus in the first list",
               lambda: has_state(window, pyatspi.STATE_ACTIVE)
               and has_state(first_list, pyatspi.STATE_FOCUSED),
               seen=lambda: f"window active: {has_state(window, pyatspi.STATE_ACTIVE)}, "
                            f"first list focused: {has_state(first_list, pyatspi.STATE_FOCUSED)}")

    # On the closed list Down picks the next entry: Negro first, then Café.
    press("Down")
    press("Down")
    cafe = FIRST_BAND.format("Caf\u00e9 1")

    def heard_cafe():
        return (bands[0].name == cafe
                and any(source == bands[0] and name == cafe for source, name in name_changes))

    wait_until(f"the first band to be renamed '{cafe}'", heard_cafe,
               seen=lambda: f"name '{bands[0].name}', name changes heard: "
                            f"{[name for _, name in name_changes]}")
    note(f"heard: {cafe}")
    field = text_of(edit_field(first_list))
    if field != "Caf\u00e9":
        fail(f"the first list shows '{field}', expected 'Caf\u00e9'")
    for band, name in zip(bands[1:], BANDS_AT_START[1:]):
        if band.name != name:
            fail(f"a pick in the first list renamed another band: '{band.name}', expected '{name}'")

    # Café, Negro, Negro (×1) and the gold of 5 %: 10 ohms. The tolerance box
    # shows "± 5%" and tells it in words, which every punctuation level says.
    press("alt+c")
    expected = dict(zip(RESULT_BOXES, ["10", "0.01", "0.00001", "m\u00e1s o menos 5 por ciento"]))

    def results_shown():
        if not has_state(frame, pyatspi.STATE_SHOWING):
            return False
        return all(has_state(box, pyatspi.STATE_SHOWING) and text_of(box) == expected[name]
                   for name, box in boxes.items())

    wait_until(f"'{RESULTS_FRAME}' to show {expected}", results_shown,
               seen=lambda: {name: (text_of(box), has_state(box, pyatspi.STATE_SHOWING))
                             for name, box in boxes.items()})
    note("results: " + ", ".join(f"{name} = {expected[name]}" for name in RESULT_BOXES))
    # A screen reader builds what it says of a line from the runs of text
    # attributes: each box is one run over its whole text, or the line would
    # lose its last character.
    for name, box in boxes.items():
        text = box.queryText()
        _, start, end = text.getAttributeRun(0, False)
        if (start, end) != (0, text.characterCount):
            fail(f"the box '{name}' has a run of text attributes {start}-{end}, "
                 f"expected 0-{text.characterCount}")
    note("each box is one run of text attributes")

    # Calcular announces the results: outright, or (before Qt 6.8) through
    # a notification in the frame that comes into view, in a status bar;
    # nothing of it is showing, for nothing of it is on screen.
    announced = (f"{design.with_unit(10, 'ohm')} {design.with_unit('0.01', 'kiloohm')} "
                 f"{design.with_unit('0.00001', 'megaohm')} "
                 f"tolerancia m\u00e1s o menos 5 por ciento")

    wait_until(f"the announcement '{announced}'", lambda: announced in announcements,
               seen=lambda: (announcements, [(c.getRoleName(), c.name) for c in children(frame)]))
    note(f"announced: {announced}")
    showing = [(c.getRoleName(), c.name) for c in descendants(window)
               if c.getRole() in (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_STATUS_BAR)
               and has_state(c, pyatspi.STATE_SHOWING)]
    if showing:
        fail(f"notifications stay showing after they were said: {showing}")

    # Unrolled by now, the window keeps its one size: no screen reader may
    # offer to resize it.
    if has_state(window, pyatspi.STATE_RESIZABLE):
        fail("the window says it can be resized, and the user cannot resize it")
    note("the window is not resizable")

    # Closing says goodbye in an alert that takes the focus.
    wait_until("the window to be active", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    press("alt+F4")

    def farewell_box():
        for box in children(app):
            if (box.getRole() == pyatspi.ROLE_ALERT and box.name == BOX_TITLE
                    and has_state(box, pyatspi.STATE_ACTIVE)):
                return box
        return None

    box = wait_until("the farewell box", farewell_box,
                     seen=lambda: [(w.getRoleName(), w.name) for w in children(app)])
    only([c for c in children(box) if c.getRole() == pyatspi.ROLE_LABEL and c.name == FAREWELL],
         "farewell text in the box")
    wait_until("the box's button to have the focus", lambda: any(
        c.getRole() == pyatspi.ROLE_PUSH_BUTTON and has_state(c, pyatspi.STATE_FOCUSED)
        for c in descendants(box)),
        seen=lambda: [(c.getRoleName(), c.name) for c in descendants(box)])
    note("farewell box: " + FAREWELL)
    # Qt's AT-SPI bridge holds each key event until the registry has passed
    # it to the screen readers. The key that ends the program is let go only
    # once the program has ended, or its release would be held at the end,
    # which the sanitizers' build reports as memory never freed.
    xdotool("keydown", "Return")

    deadline = time.monotonic() + WAIT_SECONDS
    while program.running():
        if time.monotonic() > deadline:
            xdotool("keyup", "Return")
            fail(f"the program did not end within {WAIT_SECONDS:g}s of the farewell box")
        time.sleep(POLL_SECONDS)
    xdotool("keyup", "Return")
    status = program.process.returncode
    if status != 0:
        fail(f"the program ended with status {status}, expected 0")
    note("exited with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
