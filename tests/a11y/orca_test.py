#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""quembar-tarvolin as a blind user hears it, through Orca.

Drives the real program with the keyboard only (XTEST, through xdotool) and
reads what Orca says from two records that orca_test.sh sets up:

- Orca's debug log: every "SPEECH OUTPUT: '...'" line is one utterance, as
  Orca generated it;
- the espeak-ng module's log: every "Requested data: |...|" is what the
  synthesiser was given, after speech-dispatcher put punctuation into words
  for the punctuation level in force ("dos puntos", "igual", "porciento");
- Orca's debug log again: every "BRAILLE LINE:  '...'" is a line Orca
  put on the braille display (with --braille, braille is on, with no
  display).

Each step presses keys, then waits (polling, with a deadline) for the
utterance that marks its end; what was said from its first key to the next
step's first key is the step's speech, on which its checks run. A failed
check does not stop the run: every step is heard and every failure reported,
and the run fails at the end.

Runs inside orca_test.sh. Usage:
  orca_test.py --punctuation LEVEL --orca-log FILE --synth-log FILE --binary BINARY [--braille]
"""

import argparse
import html
import os
import re
import subprocess
import sys
import time
import unicodedata

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
# The helpers shared with the screen reader's test and the e2e tests, beside
# this script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_helpers as atspi  # noqa: E402
from atspi_helpers import BOX_TITLE, POLL_SECONDS, design, note, pump  # noqa: E402

WAIT_SECONDS = float(os.environ.get("QUEMBAR_ORCA_STEP_WAIT", "15"))
_, pyatspi = atspi.use("orca", WAIT_SECONDS)


# --- the records ----------------------------------------------------------------

class OrcaLog:
    """The utterances of Orca's debug log, read as it grows.

    A debug line starts with a time stamp; a text with line breaks goes on in
    lines indented by 18 blanks. Lone carriage returns stay inside the text.
    """

    START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
    SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'"
                        r"(?: voice=\w+)?\s?(?:\{.*\}|\[.*\])?\s*$", re.S)
    BRAILLE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - BRAILLE LINE:  '(.*)'\s*$", re.S)

    QUEUED = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - EVENT MANAGER: (Queueing|Dequeued|Pruning) ")
    # Orca frames the handling of each event, and names it, in words of its
    # version: Orca 43 "vvvvv PROCESS OBJECT EVENT object:... vvvvv" and
    # "OBJECT EVENT: object:..." as it starts, Orca 48 "vvvvv START
    # PRIORITY-4 OBJECT EVENT OBJECT:... (queue size: 0) vvvvv" and
    # "^^^^^ FINISHED PRIORITY-4 OBJECT EVENT OBJECT:... ^^^^^".
    # Orca 51 "vvvvv START NORMAL -PRIORITY OBJECT EVENT OBJECT:... vvvvv"
    # and "^^^^^ FINISHED NORMAL -PRIORITY OBJECT EVENT OBJECT:... ^^^^^".
    PRIORITY = r"(?:PRIORITY-\d+|\w+ -PRIORITY)"
    HANDLED = re.compile(r"^(?:\d\d:\d\d:\d\d\.\d+ - OBJECT EVENT: |"
                         r"\^\^\^\^\^ FINISHED " + PRIORITY + r" OBJECT EVENT )(\S+)")
    HANDLING = re.compile(r"^(vvvvv|\^\^\^\^\^) (?:PROCESS|START " + PRIORITY + r"|FINISHED " +
                          PRIORITY + r") OBJECT EVENT ")
    # The keys whose release Orca has handled: "^^^^^ PROCESS
    # ATSPI_KEY_RELEASED_EVENT:'KP_Subtract' (82) ^^^^^" (Orca 48 and 51).
    RELEASED = re.compile(r"^\^\^\^\^\^ PROCESS ATSPI_KEY_RELEASED_EVENT:'([^']+)'")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = ""  # the last entry, which more lines may still continue
        self.utterances = []
        self.braille = []  # the lines put on the braille display, in order
        # Orca's event queue: events queued, taken off it (or pruned), and
        # handled from start to end.
        self.queue = {"Queueing": 0, "Dequeued": 0, "Pruning": 0}
        self.handling = {"vvvvv": 0, "^^^^^": 0}
        self.handled = []  # the types of the events Orca has handled, in order
        self.released = []  # the keys whose release Orca has handled, in order

    def idle(self):
        """Orca has handled every event it has been given so far."""
        return (self.queue["Queueing"] == self.queue["Dequeued"] + self.queue["Pruning"]
                and self.handling["vvvvv"] == self.handling["^^^^^"])

    def _entry(self, entry):
        match = self.SPEECH.match(entry)
        if match:
            self.utterances.append(match.group(1))
        line = self.BRAILLE.match(entry)
        if line:
            self.braille.append(line.group(1))

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n")
        if end < 0:
            return
        self.offset += end + 1
        for line in data[:end].decode("utf-8", "replace").split("\n"):
            handled = self.HANDLED.match(line)
            if handled:
                self.handled.append(handled.group(1).lower())
            released = self.RELEASED.match(line)
            if released:
                self.released.append(released.group(1))
            queued = self.QUEUED.match(line)
            handling = self.HANDLING.match(line)
            if queued:
                self.queue[queued.group(1)] += 1
            elif handling:
                self.handling[handling.group(1)] += 1
            if self.START.match(line):
                if self.pending:
                    self._entry(self.pending)
                self.pending = line
            elif line.startswith(" " * 18) and self.pending:
                self.pending += "\n" + line[18:]
            else:
                if self.pending:
                    self._entry(self.pending)
                self.pending = ""
        # An entry is complete once the next one has begun, but Orca writes a
        # whole entry at once, so the last one is taken as it stands.
        if self.pending:
            self._entry(self.pending)
            self.pending = ""


class SynthLog:
    """What the synthesiser was asked to say, from the espeak-ng module's log."""

    REQUEST = re.compile(r"Requested data: \|(.*?)\| -?\d+ \d+\n", re.S)

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.utterances = []

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return
        consumed = 0
        for match in self.REQUEST.finditer(data):
            text = re.sub(r"<[^>]*>", "", match.group(1))
            self.utterances.append(html.unescape(text))
            consumed = match.end()
        self.offset += len(data[:consumed].encode("utf-8"))


class Speech:
    def __init__(self, orca_log, synth_log):
        self.orca = OrcaLog(orca_log)
        self.synth = SynthLog(synth_log)

    def read(self):
        self.orca.read()
        self.synth.read()

    def mark(self):
        self.read()
        return (len(self.orca.utterances), len(self.synth.utterances), len(self.orca.braille))


def normalise(text):
    """Words as a listener hears them: case, accents kept, blanks collapsed,
    speech-dispatcher's "porciento" as the two words it sounds like."""
    text = unicodedata.normalize("NFC", text).lower()
    text = text.replace("porciento", " por ciento")
    return " ".join(text.split())


# --- the program and the keyboard ------------------------------------------------

def press(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True, timeout=WAIT_SECONDS)


def press_down(key):
    subprocess.run(["xdotool", "keydown", key], check=True, timeout=WAIT_SECONDS)


def release(key):
    subprocess.run(["xdotool", "keyup", key], check=True, timeout=WAIT_SECONDS)


# --- steps and checks -----------------------------------------------------------

class Step:
    """What was said from a step's first key up to the next step's first key."""

    def __init__(self, row, what, start):
        self.row = row
        self.what = what
        self.start = start
        self.began = time.monotonic()
        self.seconds = None
        self.end = None
        self.said = []
        self.heard = []
        self.brailled = []
        self.checks = []  # (description, predicate over the step)

    def close(self, speech, end):
        self.end = end
        self.seconds = time.monotonic() - self.began
        self.said = speech.orca.utterances[self.start[0]:end[0]]
        self.heard = speech.synth.utterances[self.start[1]:end[1]]
        self.brailled = speech.orca.braille[self.start[2]:end[2]]

    def heard_text(self):
        return normalise(" ".join(self.heard))


class Run:
    def __init__(self, speech, program, punctuation):
        self.speech = speech
        self.program = program
        self.punctuation = punctuation
        self.steps = []
        self.failures = []
        self.heading = None

    def _wait(self, step, what, predicate):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            self.speech.read()
            said = self.speech.orca.utterances[step.start[0]:]
            heard = [normalise(u) for u in self.speech.synth.utterances[step.start[1]:]]
            if predicate(said, heard):
                return True
            if not self.program.running() and self.program.process.returncode != 0:
                self.failures.append(f"row {step.row}, {step.what}: the program ended "
                                     f"(status {self.program.process.returncode}) while "
                                     f"waiting for {what}")
                return False
            if time.monotonic() > deadline:
                self.failures.append(f"row {step.row}, {step.what}: nothing after "
                                     f"{WAIT_SECONDS:g}s for {what}; Orca said: "
                                     f"{quote(said)}")
                return False
            time.sleep(POLL_SECONDS)

    def step(self, row, what, keys, until, until_what, checks=(), action=None, held=None):
        """Presses keys (or runs action), then waits until predicate
        until(said, heard) holds. A modifier `held` is held down over the
        keys until Orca has spoken, as a person holds Ctrl: Orca tells word
        from character navigation by the keys held when it handles the
        caret's move."""
        if self.steps:
            self.steps[-1].close(self.speech, self.speech.mark())
        step = Step(row, what, self.speech.mark())
        step.checks = list(checks)
        self.steps.append(step)
        if held:
            press_down(held)
        try:
            if action:
                action()
            elif keys:
                press(*keys)
            if not self._wait(step, until_what, until):
                return False
            if not self.program.running():
                return True
            # The step is over once Orca has handled every event it caused.
            return self._wait(step, "Orca to handle the step's events",
                              lambda said, heard: self.speech.orca.idle())
        finally:
            if held:
                release(held)

    def finish(self):
        if self.steps and self.steps[-1].end is None:
            self.steps[-1].close(self.speech, self.speech.mark())
        for step in self.steps:
            note(f"row {step.row}, {step.what} ({step.seconds:.2f}s): "
                 f"Orca said {quote(step.said)}, brailled {quote(step.brailled)}")
            for description, predicate in step.checks:
                try:
                    ok = predicate(step)
                except Exception as error:  # a check that cannot look counts as failed
                    ok = False
                    description += f" ({error})"
                if not ok:
                    self.failures.append(f"row {step.row}, {step.what}: {description}; "
                                         f"Orca said {quote(step.said)}, "
                                         f"brailled {quote(step.brailled)}")
        # The synthesiser lags behind Orca and drops what a newer utterance
        # interrupts, so its record is read as a whole: nothing it was given
        # may carry punctuation spoken as words.
        self.speech.read()
        noisy = [u for u in self.speech.synth.utterances
                 if "dos puntos" in normalise(u) or re.search(r"\bigual\b", normalise(u))]
        if noisy:
            self.failures.append(f"row 5: the synthesiser was given punctuation as words: "
                                 f"{quote(noisy)}")
        # Row 12: at the highest punctuation level every sign is read out,
        # so the program's own words carry none that the window does not
        # show: no comma, no full stop. (A lone "punto" is the "." of 4.7,
        # read by character or word, which is shown.)
        added = [u for u in self.speech.synth.utterances
                 if re.search(r"\b(coma|punto)\b", normalise(u)) and normalise(u) != "punto"]
        if self.punctuation == "all" and added:
            self.failures.append(f"row 12: the synthesiser was given punctuation that is not "
                                 f"shown: {quote(added)}")
        note(f"the synthesiser was given {len(self.speech.synth.utterances)} utterances")


def quote(utterances):
    return "[" + ", ".join(repr(u) for u in utterances) + "]"


def count_value(step, value):
    """How often a number is said as a whole: 4.7 in "4.7" but not in "14.7"."""
    pattern = re.compile(r"(?<![\w.,])" + re.escape(value) + r"(?![\w]|[.,]\d)")
    return sum(len(pattern.findall(u)) for u in step.said)


def contains(fragment):
    fragment = normalise(fragment)
    return lambda said, heard: any(fragment in normalise(u) for u in said)


def synthesised(fragment):
    fragment = normalise(fragment)
    return lambda said, heard: any(fragment in h for h in heard)


def all_of(*predicates):
    return lambda said, heard: all(p(said, heard) for p in predicates)


# What the steps expect to hear. The band's meaning after a pick, as the
# program words it; the colour, the digit or the factor, and the tolerance.
BAND = {
    0: "Primera banda primer d\u00edgito {} {}",
    1: "Segunda banda segundo d\u00edgito {} {}",
    2: "Tercera banda multiplicador {} por {}",
    3: "Cuarta banda tolerancia {} m\u00e1s o menos {} por ciento",
}


def band_said(index, *values):
    meaning = normalise(BAND[index].format(*values))
    # Commas and colons are where a sentence pauses; either may stand.
    wanted = re.sub(r"[,:]", "", meaning)
    return lambda said, heard: any(wanted in re.sub(r"[,:]", "", normalise(u)) for u in said)


def says_band(index, *values):
    predicate = band_said(index, *values)
    return (f"speaks the band's meaning '{BAND[index].format(*values)}'",
            lambda step: predicate(step.said, step.heard))


def never_blank():
    return ("never says 'en blanco' for a picked colour",
            lambda step: not any(normalise(u).rstrip(".") == "en blanco" for u in step.said))


def no_punctuation_noise():
    # At Orca's default level speech-dispatcher says a colon as "dos puntos"
    # and a run of equals signs as "7 igual".
    return ("says no colon and no equals sign, which are spoken as 'dos puntos' and 'igual'",
            lambda step: not any(":" in u or "=" in u for u in step.said))


def no_symbols(*symbols):
    return (f"none of {' '.join(symbols)} is in what Orca says",
            lambda step: not any(s in u for u in step.said for s in symbols))


def once(value):
    return (f"says '{value}' exactly once", lambda step: count_value(step, value) == 1)


def nothing_twice():
    return ("says no utterance twice",
            lambda step: len(set(normalise(u) for u in step.said)) == len(step.said))


def label_before_value(label, value):
    def check(step):
        label_at = [i for i, u in enumerate(step.said) if normalise(label) in normalise(u)]
        pattern = re.compile(r"(?<![\w.,])" + re.escape(value) + r"(?![\w]|[.,]\d)")
        value_at = [i for i, u in enumerate(step.said) if pattern.search(u)]
        if not label_at or not value_at:
            return False
        if label_at[0] < value_at[0]:
            return True
        # In one utterance: the label's words come first.
        if label_at[0] == value_at[0]:
            u = normalise(step.said[label_at[0]])
            return u.index(normalise(label)) < pattern.search(u).start()
        return False
    return (f"says '{label}' and then '{value}'", check)


def tolerance_whole(percent):
    spoken = f"m\u00e1s o menos {percent} por ciento"
    return (f"the synthesiser is given the tolerance whole, '{spoken}'",
            lambda step: spoken in step.heard_text())


def results(ohms, kilo, mega, percent):
    return (f"{design.with_unit(ohms, 'ohm')} {design.with_unit(kilo, 'kiloohm')} "
            f"{design.with_unit(mega, 'megaohm')} tolerancia m\u00e1s o menos {percent} por ciento")


def announces(sentence):
    wanted = normalise(sentence)
    return (f"announces '{sentence}'", lambda step: any(wanted in normalise(u) for u in step.said))


def results_said(sentence):
    return contains(sentence)


# --- the accessibility tree, for the roles Orca cannot be asked about -------------

def find_heading(pid, text):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        for app in desktop:
            if app is None or app.get_process_id() != pid:
                continue
            found = pyatspi.findDescendant(app, lambda a: a is not None and a.name == text)
            if found is not None:
                return found
        pump()
        time.sleep(POLL_SECONDS)
    return None


# --- the runs -------------------------------------------------------------------

WINDOW = BOX_TITLE
HEADING = design.text("text.Label6")
FAREWELL_LINES = design.lines("spoken.farewell")
# The lists by their labels, the button and the results frame, as said.
FIRST, SECOND, THIRD, TOLERANCE = (design.text(f"spoken.Label{n}") for n in (1, 2, 3, 4))
CALCULATE = design.text("spoken.cmdcalcular")
FRAME = design.text("text.tabla")
# The result boxes by their units.
BOX = {unit: design.text(f"spoken.{box}")
       for unit, box in [("ohm", "txtO"), ("kiloohm", "TxtKO"), ("megaohm", "TxtMO")]}
# The unit pictures beside them, by their names.
UNIT = {unit: design.text(f"spoken.{picture}")
        for unit, picture in [("ohm", "Image4"), ("kiloohm", "Image2"), ("megaohm", "Image3")]}


def sentences(utterances):
    """The sentences of what was said: an utterance ends one, and so do a
    line break and a full stop, question or exclamation mark followed by a
    blank."""
    result = []
    for u in utterances:
        for part in re.split(r"(?<=[.!?])\s+|\n", u):
            part = part.strip().rstrip(".!?").strip()
            if part:
                result.append(part)
    return result


def farewell_sentences():
    def check(step):
        # Orca may say the box's role and title in the same breath as the
        # first line: "alerta Quembar Tarvolin Programado Por Ilvaneth".
        said = sentences(step.said)
        return all(any(s == line.rstrip("!") or s.endswith(" " + line.rstrip("!")) for s in said)
                   for line in FAREWELL_LINES)
    return ("says each line of the farewell as a sentence of its own: " +
            " / ".join(FAREWELL_LINES), check)


def orca_major():
    """The major version of the Orca on the machine: 43, 48, 51..."""
    out = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=30).stdout
    m = re.search(r"(\d+)\.\d+", out)
    return int(m.group(1)) if m else 0


ORCA_MAJOR = orca_major()


def start(run, program):
    first = FIRST
    ok = run.step(5, "the window opens with the focus in the first list", [],
                  contains(first), f"'{first}' (the first list taking the focus)",
                  [("says the window's title without its runs of '='",
                    lambda s: any(WINDOW in u and "Ilvaneth" in u and "=" not in u
                                  for u in s.said)),
                   (f"says the heading '{HEADING}'",
                    lambda s: any(HEADING in u for u in s.said)),
                   (f"names the first list '{first}' without a colon",
                    lambda s: any(u.startswith(first) and ":" not in u for u in s.said)),
                   no_punctuation_noise()])
    heading = find_heading(program.process.pid, HEADING)
    run.heading = heading
    role = heading.getRole() if heading is not None else None
    run.steps[-1].checks.append((f"the heading has the heading role (it has {role})",
                                 lambda s: role == pyatspi.ROLE_HEADING))
    # Its level, where Qt can give an object attributes (from 6.8); Qt 6.4
    # gives none, and a screen reader takes the heading for one of level 0.
    qt = (heading.getApplication().get_toolkit_version() or "") if heading is not None else ""
    attributes = heading.getAttributes() if heading is not None else []
    if tuple(int(v) for v in re.findall(r"\d+", qt)[:2]) >= (6, 8):
        run.steps[-1].checks.append((f"the heading is of level 1 (Qt {qt}: {attributes})",
                                     lambda s: "level:1" in attributes))
    return ok


def run_picks(run):
    # Row 4: the arrow and Page keys on the closed first list; row 3: Home, End.
    run.step(4, "Down on the first list, no entry picked yet", ["Down"],
             band_said(0, "Negro", 0), "the band's meaning for Negro",
             [says_band(0, "Negro", 0), never_blank()])
    run.step(4, "Down again", ["Down"], band_said(0, "Caf\u00e9", 1),
             "the band's meaning for Caf\u00e9", [says_band(0, "Caf\u00e9", 1), never_blank()])
    run.step(3, "End on the closed list", ["End"], band_said(0, "Blanco", 9),
             "the band's meaning for Blanco", [says_band(0, "Blanco", 9), never_blank()])
    run.step(3, "Home on the closed list", ["Home"], band_said(0, "Negro", 0),
             "the band's meaning for Negro", [says_band(0, "Negro", 0), never_blank()])
    run.step(4, "Page Down", ["Next"], band_said(0, "Blanco", 9),
             "the band's meaning for Blanco", [says_band(0, "Blanco", 9), never_blank()])
    run.step(4, "Page Up", ["Prior"], band_said(0, "Negro", 0),
             "the band's meaning for Negro", [says_band(0, "Negro", 0), never_blank()])
    run.step(4, "Down four times, to Amarillo", ["Down", "Down", "Down", "Down"],
             band_said(0, "Amarillo", 4), "the band's meaning for Amarillo",
             [says_band(0, "Amarillo", 4), never_blank()])

    # Row 5: the labels, then the picks that make 4700 ohms.
    run.step(5, "Tab to the second list", ["Tab"], contains(SECOND),
             f"'{SECOND}'",
             [(f"names the second list '{SECOND}' without a colon",
               lambda s: any(u.startswith(SECOND) and ":" not in u for u in s.said)),
              no_punctuation_noise()])
    run.step(4, "End, Up, Up on the second list, to Violeta", ["End", "Up", "Up"],
             band_said(1, "Violeta", 7), "the band's meaning for Violeta",
             [says_band(1, "Violeta", 7), never_blank()])
    run.step(5, "Tab to the third list", ["Tab"], contains(THIRD), f"'{THIRD}'",
             [(f"names the third list '{THIRD}' without its two colons",
               lambda s: any(u.startswith(THIRD) and ":" not in u for u in s.said)),
              no_punctuation_noise()])
    run.step(4, "Down three times on the third list, to Rojo", ["Down", "Down", "Down"],
             band_said(2, "Rojo", 100), "the band's meaning for Rojo",
             [says_band(2, "Rojo", 100)])


def run_most(run):
    run_picks(run)
    run.step(5, "Tab to the tolerance list", ["Tab"], contains(TOLERANCE), f"'{TOLERANCE}'",
             [(f"names the tolerance list '{TOLERANCE}' without a colon",
               lambda s: any(u.startswith(TOLERANCE) and ":" not in u for u in s.said)),
              no_punctuation_noise()])
    run.step(2, "Tab to Calcular", ["Tab"], contains(CALCULATE), f"'{CALCULATE}'")

    # Row 2: Calcular confirms itself in speech, with the values.
    first = results(4700, "4.7", "0.0047", 5)
    run.step(2, "Space on Calcular", ["space"], results_said(first), f"'{first}'",
             [announces(first)])

    # Row 1: each result box by its unit and its whole value, once.
    for unit, value in [("kiloohm", "4.7"), ("megaohm", "0.0047"), ("ohm", "4700")]:
        label = BOX[unit]
        run.step(1, f"Tab into the box '{label}'", ["Tab"],
                 all_of(contains(label), lambda said, heard, v=value:
                        any(count_value_in(u, v) for u in said)), f"'{label}' and '{value}'",
                 [once(value), once(label), label_before_value(label, value), nothing_twice()])
    run.step(1, "Tab into the tolerance box", ["Tab"],
             all_of(contains(TOLERANCE), synthesised("m\u00e1s o menos 5 por ciento")),
             f"'{TOLERANCE}' and the tolerance", [tolerance_whole(5), once(TOLERANCE),
                                                nothing_twice()])

    # Row 2 again: Alt+C from a list, after the tolerance changed.
    run.step(5, "Shift+Tab back to the tolerance list", ["shift+Tab"] * 5,
             # Orca 48 says the list's text between its label and its role.
             lambda said, heard: any(re.match(re.escape(TOLERANCE) + r"\W+(\w+\W+)?cuadro combinado", u)
                                     for u in said),
             f"'{TOLERANCE}' (the list)")
    run.step(4, "Home, then Down three times on the tolerance list, to Plata",
             ["Home", "Down", "Down", "Down"], band_said(3, "Plata", 10),
             "the band's meaning for Plata", [says_band(3, "Plata", 10), never_blank()])
    second = results(4700, "4.7", "0.0047", 10)
    run.step(2, "Alt+C from the tolerance list", ["alt+c"], results_said(second),
             f"'{second}'", [announces(second)])

    # Row 8: the opened list speaks the entry it highlights.
    # Orca 43 says the list and then the entry; Orca 48 the entry alone.
    run.step(8, "Alt+Down opens the tolerance list", ["alt+Down"],
             contains("Plata"), "the highlighted entry",
             [("speaks the highlighted entry 'Plata' last",
               lambda s: bool(s.said) and "Plata" in s.said[-1])])
    run.step(8, "Up in the opened list", ["Up"], contains("Dorado"), "'Dorado'",
             [("speaks the newly highlighted entry 'Dorado'",
               lambda s: any(normalise(u).startswith("dorado") for u in s.said))])
    # Orca 51 says a focused combo box once more when Qt tells that its
    # value changed (with Qt 6.11 as with 6.8): "Dorado" a third time.
    run.step(4, "Return picks it from the opened list", ["Return"],
             band_said(3, "Dorado", 5), "the band's meaning for Dorado",
             [says_band(3, "Dorado", 5), never_blank(),
              said_times("Dorado", 3 if ORCA_MAJOR >= 51 else 2),
              said_times("Cuarta banda", 1)])

    # Row 9: word navigation in a list's field after a pick, where the caret
    # is at the end of the field's text.
    run.step(9, "Ctrl+Left in the tolerance list's field", ["Left"],
             contains("Dorado"), "the word 'Dorado'", [says_only("Dorado")], held="ctrl")

    # Row 2: Return on the focused Calcular presses it.
    run.step(2, "Tab to Calcular", ["Tab"], contains(CALCULATE), f"'{CALCULATE}'")
    third = results(4700, "4.7", "0.0047", 5)
    run.step(2, "Return on Calcular", ["Return"], results_said(third), f"'{third}'",
             [announces(third)])

    # Row 9: word navigation to the end of a result box.
    run.step(9, f"Tab into the box '{BOX['kiloohm']}'", ["Tab"], contains("4.7"), "'4.7'")
    run.step(9, "Home in the box", ["Home"], contains("4"), "'4'", [says_only("4")])
    # The caret stops where QLineEdit's words end: after "4", after ".", at
    # the end. One key a step: a busy Orca 51 drops all but the last of the
    # caret's moves that come at once, and says the blank at the end.
    for word in ["4", ".", "7"]:
        run.step(9, f"Ctrl+Right past '{word}' in the box", ["Right"],
                 lambda said, heard, word=word: any(normalise(u) == normalise(word) for u in said),
                 f"the word '{word}'", [says_pieces_of("4.7")], held="ctrl")

    # Row 10: the tolerance box read by character is the characters shown.
    run.step(10, "Tab on to the tolerance box", ["Tab", "Tab", "Tab"],
             synthesised("m\u00e1s o menos 5 por ciento"), "the tolerance in words")
    for key, shown in [("Home", "\u00b1"), ("Right", " "), ("Right", "5"), ("Right", "%")]:
        # Orca first says that the selection went, then the character; on
        # a busy machine Orca 48 was seen idle between the two, so the step
        # waits for the character itself.
        run.step(10, f"{key} to '{shown}' in the tolerance box", [key],
                 lambda said, heard: any(normalise(u).rstrip(".") != DESELECTED for u in said),
                 f"the character '{shown}'", [says_character(shown)])
    run.step(9, "Ctrl+Left in the tolerance box", ["Left"], contains("5"), "the word '5'",
             [says_only("5")], held="ctrl")
    # Orca says nothing of what is typed (its key echo is off), and may
    # drop the caret's move to the end that comes with it: the step is over
    # once Orca has handled the inserted text.
    typed_from = len(run.speech.orca.handled)
    run.step(9, "Typing at the end of the tolerance box", ["End", "x"],
             lambda said, heard: bool(said) or
             "object:text-changed:insert" in run.speech.orca.handled[typed_from:],
             "Orca to handle the typed text")
    run.step(9, "Home in the typed-into tolerance box", ["Home"],
             lambda said, heard: any(u in ("\u00b1", "m\u00e1s menos") for u in said),
             "the first character, '\u00b1'", [says_character("\u00b1")])

    # Row 11: flat review of the window, line by line upwards from the
    # tolerance box: a person meets, from the top, the frame's caption, each
    # value with its unit on one line and the tolerance, and each list with
    # its label, in the order they stand on screen.
    first = len(run.steps)
    # Each key is held until Orca has said the line: Orca 51 goes on from
    # the line it is at only where the key it last took is the review key
    # itself, and a busy Orca that has taken the key's release first starts
    # flat review anew from the focus, as it does after any other key.
    run.step(11, "flat review: the current line", [],
             lambda said, heard: bool(said), "the line of the tolerance box", held="KP_Up")
    for n in range(7):
        run.step(11, f"flat review: the line above ({n + 1})", [],
                 lambda said, heard: bool(said), "the line above", held="KP_Home")
    # Orca 48 says that flat review ends; Orca 51 ends it silently.
    released_from = len(run.speech.orca.released)
    run.step(11, "flat review ends", ["KP_Subtract"],
             lambda said, heard: bool(said) or
             "KP_Subtract" in run.speech.orca.released[released_from:],
             "flat review to end",
             [reviewed_in_order(run.steps, first,
                                [FRAME, f"4700 {UNIT['ohm']}", (FIRST, "Amarillo"),
                                 f"4.7 {UNIT['kiloohm']}", (SECOND, "Violeta"),
                                 f"0.0047 {UNIT['megaohm']}",
                                 (THIRD, "Rojo"), (TOLERANCE, "\u00b1 5%")])])


def centre_of(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def brailles(text):
    """A line on the braille display holds text: a flash message, for news."""
    return (f"brailles '{text}'", lambda step: any(text in line for line in step.brailled))


def run_braille(run):
    # Row 4 and row 2 on the braille display: a pick's news, and the results.
    meaning = BAND[2].format("Rojo", 100)
    run.step(4, "Down and Up on the third list, back to Rojo", ["Down", "Up"],
             band_said(2, "Rojo", 100), "the band's meaning for Rojo",
             [says_band(2, "Rojo", 100), brailles(meaning)])
    run.step(5, "Tab to the tolerance list", ["Tab"], contains(TOLERANCE), f"'{TOLERANCE}'")
    run.step(2, "Tab to Calcular", ["Tab"], contains(CALCULATE), f"'{CALCULATE}'")
    first = results(4700, "4.7", "0.0047", 5)
    run.step(2, "Space on Calcular", ["space"], results_said(first), f"'{first}'",
             [announces(first), brailles(first)])


def run_pointer(run, braille):
    # Row 13: mouse review says (and, with braille on, brailles) what is
    # under the pointer.
    if run.heading is None:
        run.failures.append("row 13: no heading to point at")
        return
    def point_at(accessible):
        x, y = centre_of(accessible)
        return lambda: subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True,
                                      timeout=WAIT_SECONDS)

    run.step(13, "the pointer over the heading", [], contains(HEADING), f"'{HEADING}'",
             [brailles(HEADING)] if braille else [], action=point_at(run.heading))
    if braille:
        # The bands are left to the runs with braille off: with it on, Orca
        # 48 once said a band by its role alone, its name as it was before
        # the picks (a name the program had changed and told of).
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True, timeout=WAIT_SECONDS)
        return
    # Each band says what it means, as picked by now: 4700 ohms, 5 %.
    window = run.heading.parent
    for index, values in enumerate([("Amarillo", 4), ("Violeta", 7), ("Rojo", 100),
                                    ("Dorado", 5)]):
        meaning = BAND[index].format(*values)
        # The band itself, not an announcement that said its meaning.
        band = next((c for c in window if c is not None and c.name == meaning and
                     c.getRole() == pyatspi.ROLE_IMAGE), None)
        if band is None:
            run.failures.append(f"row 13: no band named '{meaning}'")
            continue
        run.step(13, f"the pointer over band {index + 1}", [], band_said(index, *values),
                 f"'{meaning}'", [says_band(index, *values)], action=point_at(band))
    # Nothing is under the pointer in the corner: it says no more.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True, timeout=WAIT_SECONDS)


def said_times(fragment, most):
    """A pick is said once: its colour at most `most` times in all."""
    wanted = normalise(fragment)
    return (f"says '{fragment}' at most {most} times",
            lambda step: sum(normalise(u).count(wanted) for u in step.said) <= most)


# What Orca says when the user's own key drops a selection: that is news.
DESELECTED = "texto no seleccionado"


def spoken(step):
    return [normalise(u).rstrip(".") for u in step.said if normalise(u).rstrip(".") != DESELECTED]


def says_only(word):
    """What was said is the word on screen, and nothing of other words."""
    return (f"says the word '{word}' as it is shown",
            lambda step: bool(spoken(step)) and all(u == normalise(word) for u in spoken(step)))


def says_pieces_of(text):
    """Each utterance is a run of the characters on screen."""
    return (f"says runs of '{text}' as it is shown",
            lambda step: bool(step.said) and all(
                normalise(u) in normalise(text) for u in step.said
                if normalise(u).rstrip(".") != DESELECTED))


# How Orca names a character that is not a letter or digit.
# Orca 51 says the words the tolerance box gives for its "±", "más o menos".
CHARACTER_NAMES = {"\u00b1": ["\u00b1", "m\u00e1s menos", "m\u00e1s o menos"],
                   " ": ["", "espacio", "blanco"],
                   "%": ["%", "por ciento"]}


def says_character(shown):
    names = [normalise(n) for n in CHARACTER_NAMES.get(shown, [shown])]
    return (f"says the character on screen, '{shown}' ({' or '.join(names)})",
            lambda step: bool(step.said) and all(u in names for u in spoken(step)))


def reviewed_in_order(steps, first, lines):
    """Flat review, read upwards from steps[first], met these lines, each
    whole in one line of its own, in this order from the top. A line given
    as (label, value) is a control and its label: Orca 43 and 48 read the
    label on the control's line, Orca 51 leaves out of flat review every
    label whose control is on screen, and reads the value alone."""
    def starts(read, line):
        if isinstance(line, tuple):
            label, value = line
            return read.startswith(normalise(f"{label} {value}")) or read.startswith(normalise(value))
        return read.startswith(normalise(line))

    def check(step):
        read = [normalise(" ".join(s.said)) for s in steps[first:steps.index(step)]]
        read.reverse()  # from the top
        at = [next((i for i, r in enumerate(read) if starts(r, line)), None) for line in lines]
        return None not in at and at == sorted(at)
    shown = [" ".join(line) if isinstance(line, tuple) else line for line in lines]
    return (f"flat review reads, from the top, the lines {shown}", check)


def count_value_in(utterance, value):
    return re.search(r"(?<![\w.,])" + re.escape(value) + r"(?![\w]|[.,]\d)", utterance)


def run_none(run):
    # At punctuation level none the tolerance must still be said in words.
    zero = results(0, 0, 0, 5)
    run.step(2, "Alt+C in the first list", ["alt+c"], results_said(zero), f"'{zero}'",
             [announces(zero)])
    for name in [SECOND, THIRD]:
        run.step(5, f"Tab to the list '{name}'", ["Tab"], contains(name), f"'{name}'")
    run.step(5, "Tab to the tolerance list", ["Tab"],
             all_of(contains(TOLERANCE), synthesised("m\u00e1s o menos 5 por ciento")),
             f"'{TOLERANCE}' and the band's tolerance",
             [("the synthesiser is given the band's tolerance whole",
               lambda s: "m\u00e1s o menos 5 por ciento" in s.heard_text())])
    run.step(2, "Tab to Calcular", ["Tab"], contains(CALCULATE), f"'{CALCULATE}'")
    # Row 1 with the value 0, which Qt's own line edit left unsaid.
    for unit in ["kiloohm", "megaohm", "ohm"]:
        label = BOX[unit]
        run.step(1, f"Tab into the box '{label}'", ["Tab"],
                 all_of(contains(label), lambda said, heard: any(
                     count_value_in(u, "0") for u in said)), f"'{label}' and '0'",
                 [once("0"), label_before_value(label, "0"), nothing_twice()])
    run.step(1, "Tab into the tolerance box", ["Tab"],
             all_of(contains(TOLERANCE), synthesised("m\u00e1s o menos 5 por ciento")),
             f"'{TOLERANCE}' and the tolerance", [tolerance_whole(5), nothing_twice()])


def farewell(run, program):
    run.step(7, "Alt+F4 brings the farewell box", ["alt+F4"],
             contains(FAREWELL_LINES[-1]), "the farewell's last line",
             [(f"names the box '{WINDOW}'", lambda s: any(WINDOW in u for u in s.said)),
              farewell_sentences(), no_symbols("\r"), no_punctuation_noise()])
    # Qt's AT-SPI bridge holds each key event until the screen reader has
    # seen it. The key that ends the program is let go only once the program
    # has ended, or its release would be held at the end, which the
    # sanitizers' build reports as memory never freed.
    run.step(7, "Return dismisses it", [], lambda said, heard: not program.running(),
             "the program to end", action=lambda: press_down("Return"))
    deadline = time.monotonic() + WAIT_SECONDS
    while program.running() and time.monotonic() < deadline:
        time.sleep(POLL_SECONDS)
    release("Return")
    if program.running():
        run.failures.append("row 7: the program did not end after the farewell box")
    elif program.process.returncode != 0:
        run.failures.append(f"row 7: the program ended with status {program.process.returncode}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--punctuation", required=True, choices=["all", "most", "some", "none"])
    parser.add_argument("--orca-log", required=True)
    parser.add_argument("--synth-log", required=True)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--braille", action="store_true",
                        help="braille is on: picks by key, Calcular, the heading")
    args = parser.parse_args()

    # A review key is held down until Orca has spoken; a held key repeats
    # once the X server's delay is past (660 ms on Xvfb), which a busy
    # machine's Orca can take to answer, and each repeat moved the review
    # on a line. Keys here never repeat.
    subprocess.run(["xset", "r", "off"], check=True, timeout=WAIT_SECONDS)

    speech = Speech(args.orca_log, args.synth_log)
    # The pointer in the corner, off the window: mouse review is on.
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True, timeout=WAIT_SECONDS)
    program = atspi.Program("quembar-orca-app.")
    program.start(args.binary, dict(os.environ))
    run = Run(speech, program, args.punctuation)
    try:
        if start(run, program):
            if args.braille:
                run_picks(run)
                run_braille(run)
            elif args.punctuation == "none":
                run_none(run)
            else:
                run_most(run)
            if args.punctuation != "none":
                run_pointer(run, args.braille)
            farewell(run, program)
        run.finish()
        if program.errors().strip():
            note("program stderr:\n" + program.errors().rstrip())
        # An accessibility interface of Qt's complaining about the objects
        # it is asked about (an opened list asked for a child it does not
        # count), or Qt's AT-SPI bridge about the events it is given (text
        # news of an object that offers no text), is the program's doing:
        # what it reports, or how. Qt 6.8 prints the bridge's warnings under
        # their category's name; a user who starts the program from a
        # terminal sees them.
        complaints = [line for line in program.errors().splitlines()
                      if "QAccessible" in line or line.startswith("qt.accessibility")]
        if complaints:
            run.failures.append("Qt's accessibility code complained on stderr: " +
                                " / ".join(sorted(set(complaints))))
    finally:
        program.close()

    if run.failures:
        for failure in run.failures:
            print(f"FAIL: {failure}", file=sys.stderr, flush=True)
        print(f"{len(run.failures)} failed", file=sys.stderr)
        return 1
    note("every step was heard as it should be")
    return 0


if __name__ == "__main__":
    sys.exit(main())
