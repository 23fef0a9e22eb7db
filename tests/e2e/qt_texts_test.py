#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""The texts Qt draws for the real program, under LANG=C.

Starts the built program with LANG=C, where Qt by itself speaks English, and
reads over AT-SPI what a person meets and a screen reader says: what the
Calcular button's actions do, the context menu that a right click on a list's edit
field opens (the click goes through XTEST, with xdotool), and the button of
the farewell box. With Qt's Spanish catalogue all of them are Spanish.

  spanish       the program as built: Qt's catalogue from Qt's own directory
  no_catalogue  the same program in a folder of its own with a qt.conf whose
                translations directory is empty: it starts and closes as
                ever, Qt's texts are English but for the farewell box's
                button, which is the program's own, and nothing goes to stderr
  kde_theme     as built, under KDE's platform theme (plasma-integration),
                which names the standard buttons from its own catalogue in
                the locale's language; skipped where Qt has no such theme

Runs inside ../a11y/with-atspi-bus.sh inside run-on-x.sh.
Usage: qt_texts_test.py spanish|no_catalogue|kde_theme BINARY QT_PLUGIN_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import time

from Xlib import X, error as xerror

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
# The helpers shared with the screen reader's tests, beside them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "a11y"))
import atspi_helpers as atspi  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "python"))
from xserver import open_display  # noqa: E402
from atspi_helpers import (BOX_TITLE, POLL_SECONDS, WINDOW_NAME, children,  # noqa: E402
                           descendants, design, fail, has_state, note, wait_until, xdotool)

WAIT_SECONDS = float(os.environ.get("QUEMBAR_E2E_WAIT", "20"))
GLib, pyatspi = atspi.use("e2e", WAIT_SECONDS)

CALCULATE = design.text("spoken.cmdcalcular")
FIRST_LIST = design.text("spoken.Label1")

# Each menu item as the bus names it: its text, a tab, and its shortcut in
# the words of the same catalogue (X11's Redo is Ctrl+Shift+Z).
EXPECTED = {
    "spanish": {
        "menu": ["Deshacer\tControl+Z", "Rehacer\tControl+May\u00fasculas+Z",
                 "Cortar\tControl+X", "Copiar\tControl+C", "Pegar\tControl+V", "Borrar",
                 "Seleccionar todo\tControl+A"],
        "press": "Desencadena la acci\u00f3n",
        "ok": design.text("text.farewell.ok"),
    },
    "no_catalogue": {
        "menu": ["Undo\tCtrl+Z", "Redo\tCtrl+Shift+Z", "Cut\tCtrl+X", "Copy\tCtrl+C",
                 "Paste\tCtrl+V", "Delete", "Select All\tCtrl+A"],
        "press": "Triggers the action",
        "ok": design.text("text.farewell.ok"),
    },
}
EXPECTED["kde_theme"] = EXPECTED["spanish"]
KDE_THEME = "KDEPlasmaPlatformTheme6.so"

focused = []  # what took the focus, as the events told it


def strip_mnemonic(text):
    return text.replace("&", "")


def open_popups(screen, pid):
    """How many of the program's popups (its menus) are on view, as the X
    server has them: a key pressed before Qt has opened a menu goes to the
    window beneath, and one pressed while Qt's menu still holds the keyboard
    goes to the menu, past the window manager's shortcuts."""
    pid_atom = screen.intern_atom("_NET_WM_PID")
    count = 0
    for window in screen.screen().root.query_tree().children:
        try:
            attributes = window.get_attributes()
            if not attributes.override_redirect or attributes.map_state != X.IsViewable:
                continue
            owner = window.get_full_property(pid_atom, X.AnyPropertyType)
        except xerror.XError:
            continue  # gone meanwhile
        if owner is not None and list(owner.value) == [pid]:
            count += 1
    return count


def prepare(mode, binary, plugins, work):
    """The program to start: as built, or a copy beside a qt.conf."""
    if mode != "no_catalogue":
        return binary
    empty = os.path.join(work, "translations")
    os.mkdir(empty)
    folder = os.path.join(work, "bin")
    os.mkdir(folder)
    copy = os.path.join(folder, os.path.basename(binary))
    shutil.copy2(binary, copy)
    # Qt reads qt.conf from the program's folder; the plugins stay Qt's own.
    with open(os.path.join(folder, "qt.conf"), "w", encoding="utf-8") as conf:
        conf.write(f"[Paths]\nPlugins={plugins}\nTranslations={empty}\n")
    return copy


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in EXPECTED:
        print(__doc__, file=sys.stderr)
        return 2
    mode, binary, plugins = sys.argv[1:]
    expected = EXPECTED[mode]
    if mode == "kde_theme" and not os.path.exists(
            os.path.join(plugins, "platformthemes", KDE_THEME)):
        print(f"SKIP: this Qt has no KDE platform theme ({KDE_THEME}, from plasma-integration "
              "built for Qt 6; Debian 12's is for Qt 5 only)")
        return 77

    # Listening before the program starts: Qt asks the registry at start-up
    # which events anyone listens to, and sends only those.
    def on_focus(event):
        if event.detail1:
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    program = atspi.Program("quembar-e2e-qt-texts.")
    env = {k: v for k, v in os.environ.items()
           if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE")}
    env["LANG"] = "C"
    # In the sanitizer build, about one run in twenty of this test ended with
    # an 88-byte leak from a function of Qt 6.4's libQt6Gui that has no
    # symbol, so no suppression can name it without hiding every leak that
    # passes through Qt's GUI library. Leaks are the leak test's to judge
    # (sanitizers.leak_free_session, a whole session); here the texts are.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    if mode == "kde_theme":
        env["QT_QPA_PLATFORMTHEME"] = "kde"
    try:
        program.start(prepare(mode, binary, plugins, program.work), env)
        return run(expected, program)
    finally:
        program.close()


def run(expected, program):
    desktop = pyatspi.Registry.getDesktop(0)

    def find_app():
        for app in children(desktop):
            if app.get_process_id() == program.process.pid:
                return app
        return None

    app = wait_until("the program on the accessibility bus", find_app)

    def find_window():
        for window in children(app):
            if window.name == WINDOW_NAME and has_state(window, pyatspi.STATE_SHOWING):
                return window
        return None

    window = wait_until(f"the window '{WINDOW_NAME}'", find_window)
    wait_until("the window to be active", lambda: has_state(window, pyatspi.STATE_ACTIVE))

    # What a screen reader says the button does. Qt 6.4's AT-SPI bridge has
    # no localised action names (GetLocalizedName fails): the names stay the
    # untranslated keys ("Press"), and the descriptions carry the language.
    button = [c for c in children(window)
              if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == CALCULATE]
    if len(button) != 1:
        fail(f"expected one button '{CALCULATE}', found {len(button)}")
    actions = button[0].queryAction()
    described = {actions.getName(i): actions.getDescription(i) for i in range(actions.nActions)}
    if described.get("Press") != expected["press"]:
        fail(f"the button's action Press is described as {described.get('Press')!r}, "
             f"expected {expected['press']!r} (all: {described})")
    note(f"Calcular's actions: {described}")

    # A right click in the first list's edit field, where the window shows it
    # once the opening animation is over.
    combo = [c for c in children(window) if c.getRole() == pyatspi.ROLE_COMBO_BOX
             and any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                     and r.getTarget(0).name == FIRST_LIST for r in c.getRelationSet())]
    if len(combo) != 1:
        fail(f"expected one list labelled '{FIRST_LIST}', found {len(combo)}")
    field = [c for c in children(combo[0]) if c.getRole() == pyatspi.ROLE_TEXT][0]

    last = []

    def settled():
        extents = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        now = (extents.x, extents.y, extents.width, extents.height)
        was = last[:]
        last[:] = [now]
        return extents.width > 0 and was == [now] and has_state(field, pyatspi.STATE_SHOWING)

    wait_until("the list's edit field to stand still on screen", settled,
               seen=lambda: last)
    x, y, width, height = last[0]
    pid = program.process.pid
    screen = open_display()

    def popups():
        return open_popups(screen, pid)

    if popups():
        fail("a popup of the program was open before the right click")
    xdotool("mousemove", str(x + width // 3), str(y + height // 2), "click", "3")
    wait_until("the context menu on view", lambda: popups() == 1)

    # Qt keeps popups out of the application's children on the bus; a
    # screen reader meets the menu through the item that takes the focus,
    # here the first one the Down key reaches, and reads its siblings.
    xdotool("key", "Down")

    def menu_items():
        for source in list(focused):
            try:
                if source.getRole() != pyatspi.ROLE_MENU_ITEM:
                    continue
                menu = source.parent
                return [strip_mnemonic(c.name) for c in children(menu)
                        if c.getRole() == pyatspi.ROLE_MENU_ITEM]
            except GLib.Error:
                continue
        return None

    items = wait_until("a focused item of the edit field's context menu", menu_items,
                       seen=lambda: [(f.getRoleName(), f.name) for f in focused])
    if items != expected["menu"]:
        fail(f"the context menu reads {items}, expected {expected['menu']}")
    note(f"context menu: {items}")
    xdotool("key", "Escape")

    # Qt keeps the window active while its menu is open: the menu gone from
    # the screen is what says the keyboard is the window manager's again.
    wait_until("the context menu to close", lambda: popups() == 0)
    screen.close()
    wait_until("the window to be active again", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    xdotool("key", "alt+F4")

    def farewell_button():
        for box in children(app):
            if box.getRole() == pyatspi.ROLE_ALERT and box.name == BOX_TITLE:
                buttons = [c for c in descendants(box) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
                if buttons and has_state(buttons[0], pyatspi.STATE_FOCUSED):
                    return buttons
        return None

    buttons = wait_until("the farewell box with its button focused", farewell_button,
                         seen=lambda: [(w.getRoleName(), w.name) for w in children(app)])
    if [strip_mnemonic(b.name) for b in buttons] != [expected["ok"]]:
        fail(f"the farewell box's buttons read {[b.name for b in buttons]}, "
             f"expected [{expected['ok']!r}]")
    note(f"farewell box: [{buttons[0].name}]")
    xdotool("key", "Return")

    deadline = time.monotonic() + WAIT_SECONDS
    while program.running():
        if time.monotonic() > deadline:
            fail("the program did not end after the farewell box")
        time.sleep(POLL_SECONDS)
    if program.process.returncode != 0:
        fail(f"the program ended with status {program.process.returncode}, expected 0")
    # The leak checker's list of the suppressions it used (asan build, where
    # a theme brings in a library of lsan.supp) is not the program's word.
    said = re.sub(r"-+\nSuppressions used:\n.*?\n-+\n\n?", "", program.errors(), flags=re.S)
    if said:
        fail(f"the program wrote to stderr: {said!r}")
    note("exited with status 0, nothing on stderr")
    return 0


if __name__ == "__main__":
    sys.exit(main())
