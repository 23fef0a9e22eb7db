# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""The register of workarounds and the code agree: every workaround the code
marks ("workaround: NAME") has its entry in docs/workarounds.md, every entry
is marked in each file it says it lives in, each says what it needs to
(where, what it works around, how to tell it can go, the tests that show it),
each Qt one names the newest Qt it was checked on, and every test it names
is a test of the build tree.

Usage: workarounds_check.py SOURCE_DIR CTEST BUILD_DIR"""

import fnmatch
import json
import os
import re
import subprocess
import sys

FIELDS = ("Where", "Works around", "Can go when", "Shown by")
MARK = re.compile(r"workaround: ([a-z0-9-]+)")


def entries(path):
    """Each entry's name, section, and fields (the text after "- Field:")."""
    out, section, name, field = {}, None, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("## "):
                section, name = line[3:].strip(), None
            elif line.startswith("### "):
                m = re.match(r"^### `([a-z0-9-]+)`$", line)
                if not m:
                    raise SystemExit(f"FAIL: an entry's heading is not ### `name`: {line}")
                name = m.group(1)
                if name in out:
                    raise SystemExit(f"FAIL: {name} has two entries")
                out[name] = {"section": section, "fields": {}}
            elif name and line.startswith("- "):
                field, _, text = line[2:].partition(":")
                out[name]["fields"][field] = text.strip()
            elif name and field and line.startswith("  "):
                out[name]["fields"][field] += " " + line.strip()
    return out


def marks(source):
    """The files of the product that mark each workaround."""
    found = {}
    for top in ("ui", "model", "main.cpp"):
        root = os.path.join(source, top)
        paths = [root] if os.path.isfile(root) else [
            os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs]
        for path in paths:
            if not path.endswith((".cpp", ".h")):
                continue
            with open(path, encoding="utf-8") as f:
                for name in MARK.findall(f.read()):
                    found.setdefault(name, set()).add(os.path.relpath(path, source))
    return found


def expand(pattern):
    """A test pattern with {a,b} alternatives, as the register writes them."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    return [p for alt in m.group(1).split(",")
            for p in expand(pattern[:m.start()] + alt + pattern[m.end():])]


def main(source, ctest, build):
    register = entries(os.path.join(source, "docs", "workarounds.md"))
    if not register:
        print("FAIL: docs/workarounds.md has no entry")
        return 1
    marked = marks(source)
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True, timeout=50).stdout
    tests = [t["name"] for t in json.loads(listing)["tests"]]
    failures = []
    for name, entry in sorted(register.items()):
        fields = entry["fields"]
        for field in FIELDS:
            if not fields.get(field):
                failures.append(f"{name}: no '{field}'")
        if entry["section"] == "Qt" and not re.fullmatch(r"\d+\.\d+\.\d+",
                                                          fields.get("Qt checked up to", "")):
            failures.append(f"{name}: a Qt workaround names no 'Qt checked up to' version")
        if entry["section"] != "Window managers" and not fields.get("Checked on"):
            failures.append(f"{name}: no 'Checked on'")
        files = set(re.findall(r"`((?:ui|model)/[^`]+\.(?:cpp|h)|main\.cpp)`",
                               fields.get("Where", "")))
        if not files:
            failures.append(f"{name}: 'Where' names no file of the product")
        for path in sorted(files):
            if path not in marked.get(name, set()):
                failures.append(f"{name}: {path} carries no 'workaround: {name}'")
        for pattern in re.findall(r"`([a-z0-9_]+\.[^`/ ]+)`", fields.get("Shown by", "")):
            if not any(fnmatch.fnmatchcase(t, p) for p in expand(pattern) for t in tests):
                failures.append(f"{name}: no test of the build is '{pattern}'")
    for name, paths in sorted(marked.items()):
        if name not in register:
            failures.append(f"{', '.join(sorted(paths))}: 'workaround: {name}' has no entry")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"workarounds: {len(register)} entries, each marked where it lives")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
