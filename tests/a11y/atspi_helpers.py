# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that read the program over AT-SPI have in common.

The screen reader's test, Orca's, and the e2e test of the texts Qt draws all
start the program with its stderr in a file, walk its accessibility tree,
wait for it to say something (polling, with a deadline) and, when a check
fails, show what the program wrote to stderr.

Each script calls use() before anything else, with the word its lines start
with and how long one wait may take. The scripts run under
/usr/bin/python3 -I, which leaves their own folder off sys.path, so each puts
this folder there before it imports this module.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# The design as the tests state it (tests/design.txt), one folder up.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
import design  # noqa: E402

POLL_SECONDS = 0.02

# The window as a screen reader names it, the title's words without the runs
# of equals signs, and the farewell box, by the application's title.
WINDOW_NAME = design.text("spoken.title")
BOX_TITLE = design.text("text.application")

# Set by use(): the word every line starts with, how long one wait may take,
# and pyatspi with the GLib it runs on.
tag = ""
wait_seconds = 0.0
GLib = None
pyatspi = None
# The program that fail() shows the stderr of and that wait_until() watches:
# the last one started.
program = None


def use(script_tag, seconds):
    """Imports pyatspi, or ends the script saying which package has it;
    returns GLib and pyatspi for the script's own use."""
    global tag, wait_seconds, GLib, pyatspi
    tag = script_tag
    wait_seconds = seconds
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib

        import pyatspi
    except (ImportError, ValueError) as missing:
        sys.exit(f"{tag}: {missing}; python3-pyatspi (tools/install-deps.sh) provides pyatspi "
                 "for the system's /usr/bin/python3")
    return GLib, pyatspi


def note(message):
    print(f"{tag}: {message}", flush=True)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr, flush=True)
    text = program.errors() if program is not None else ""
    if text:
        print("--- program stderr ---", file=sys.stderr)
        print(text, file=sys.stderr, end="" if text.endswith("\n") else "\n")
    sys.exit(1)


class Program:
    """The program under test, in a folder of its own that holds its stderr
    (and whatever the caller puts there before it starts it), which close()
    removes."""

    def __init__(self, prefix):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.stderr = open(os.path.join(self.work, "stderr"), "w+", encoding="utf-8",
                           errors="replace")
        self.process = None

    def start(self, binary, env):
        global program
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        program = self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def errors(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return self.stderr.read()

    def close(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.work)


def pump():
    """Delivers the AT-SPI events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(what, predicate, seen=None):
    """Polls predicate until it returns something true, which is returned.

    An AT-SPI call may fail while the program is still building its tree, so
    an error counts as not yet. seen() tells, on a timeout, what was there.
    """
    deadline = time.monotonic() + wait_seconds
    last_error = None
    while True:
        pump()
        if program is not None and not program.running():
            fail(f"the program ended (status {program.process.returncode}) "
                 f"while waiting for {what}")
        try:
            result = predicate()
            if result:
                return result
        except GLib.Error as error:
            last_error = error
        if time.monotonic() > deadline:
            detail = ""
            if seen is not None:
                try:
                    detail = f"; found {seen()}"
                except GLib.Error as error:
                    detail = f"; reading it failed: {error}"
            elif last_error is not None:
                detail = f"; last error: {last_error}"
            fail(f"timed out after {wait_seconds:g}s waiting for {what}{detail}")
        time.sleep(POLL_SECONDS)


def children(accessible):
    return [child for child in accessible if child is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def xdotool(*args):
    try:
        subprocess.run(["xdotool", *args], check=True, timeout=wait_seconds)
    except (OSError, subprocess.SubprocessError) as error:
        fail(f"xdotool could not {' '.join(args)}: {error}")
