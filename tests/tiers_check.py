# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every test of the build tree carries a label and a time limit of its own,
and each of its labels is a tier the README's table of tiers names, so that
`ctest -L TIER` picks what the README says and no test can hang a run.

Usage: tiers_check.py CTEST BUILD_DIR README"""

import json
import re
import subprocess
import sys


def readme_tiers(path):
    """The labels in the first column of the table under "## Running the tests"."""
    tiers = set()
    inside = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == "## Running the tests"
            elif inside:
                m = re.match(r"^\| `([a-z0-9_]+)` \|", line)
                if m:
                    tiers.add(m.group(1))
    return tiers


def main(ctest, build, readme):
    tiers = readme_tiers(readme)
    if not tiers:
        print(f"FAIL: {readme} has no table of tiers under '## Running the tests'")
        return 1
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True, timeout=50).stdout
    tests = json.loads(listing)["tests"]
    if not tests:
        print(f"FAIL: ctest lists no test in {build}")
        return 1
    failures = []
    for test in tests:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        labels = properties.get("LABELS") or []
        if not labels:
            failures.append(f"{test['name']}: no label")
        for label in labels:
            if label not in tiers:
                failures.append(f"{test['name']}: the label '{label}' is no tier the README names")
        if not properties.get("TIMEOUT", 0) > 0:
            failures.append(f"{test['name']}: no time limit of its own (TIMEOUT)")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"tiers: every test has a label of {sorted(tiers)} and a time limit")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
