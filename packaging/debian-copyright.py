#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes debian/copyright from the tree's REUSE data.

The SPDX headers and .reuse/dep5 say who holds each file and under which
licence; `reuse spdx` reads both. debian/copyright is made from that report,
so it says the same and cannot drift from it: tests/packaging checks that a
fresh run gives the file as it stands. After a licence or copyright change:

    packaging/debian-copyright.py > debian/copyright

The most common holder and licence become `Files: *`; every other pair gets
a paragraph naming its files.
"""

import collections
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# SPDX identifiers as the Debian copyright format names them, and the text
# Debian puts in a licence paragraph: the notice, and where on a Debian system
# the full text is.
LICENCES = {
    "GPL-3.0-or-later": (
        "GPL-3+",
        """This program is free software: you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or
(at your option) any later version.

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.

You should have received a copy of the GNU General Public License
along with this program.  If not, see <https://www.gnu.org/licenses/>.

On Debian systems, the complete text of the GNU General Public License
version 3 can be found in "/usr/share/common-licenses/GPL-3".""",
    ),
    "CC0-1.0": (
        "CC0-1.0",
        """To the extent possible under law, the author(s) have dedicated all
copyright and related and neighboring rights to this software to the
public domain worldwide. This software is distributed without any
warranty.

On Debian systems, the complete text of the CC0 1.0 Universal license
can be found in "/usr/share/common-licenses/CC0-1.0".""",
    ),
}

HEADER_FIELDS = ("Format", "Upstream-Name", "Upstream-Contact", "Source")


def fail(message):
    sys.exit(f"debian-copyright: {message}")


def dep5_header():
    """The header paragraph of .reuse/dep5: the same names and addresses."""
    text = (ROOT / ".reuse" / "dep5").read_text(encoding="utf-8")
    header = {}
    for line in text.split("\n\n", 1)[0].splitlines():
        key, _, value = line.partition(":")
        header[key.strip()] = value.strip()
    missing = [field for field in HEADER_FIELDS if field not in header]
    if missing:
        fail(f".reuse/dep5 has no {', '.join(missing)} in its header")
    return header


def files_by_holder_and_licence():
    """{(copyright lines, licence expression): [file, ...]} from `reuse spdx`."""
    try:
        report = subprocess.run(
            ["reuse", "--root", str(ROOT), "spdx"],
            check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        fail("reuse is missing (tools/install-deps.sh installs it)")
    except subprocess.CalledProcessError as error:
        fail(f"reuse spdx failed: {error.stderr.strip()}")
    groups = collections.defaultdict(list)
    for block in report.split("\n\n"):
        fields = collections.defaultdict(list)
        key = None
        for line in block.splitlines():
            # A <text> value may run over several lines (reuse 6.2 writes
            # a file's notices one a line): they go to the field they began.
            if key and fields[key][-1].count("<text>") > fields[key][-1].count("</text>"):
                fields[key][-1] += "\n" + line
                continue
            key, _, value = line.partition(": ")
            fields[key].append(value)
        if "FileName" not in fields:
            continue
        name = fields["FileName"][0].removeprefix("./")
        licences = [value for value in fields["LicenseInfoInFile"] if value != "NONE"]
        texts = re.findall(r"<text>(.*?)</text>", "\n".join(fields["FileCopyrightText"]), re.S)
        holders = []
        for text in texts:
            for line in text.splitlines():
                # The words and the sign are written apart, or reuse would
                # take this line of code for a notice of this file's.
                line = re.sub("^(SPDX-File" "CopyrightText:|Copy" "right)\\s*(\\(c\\)|\u00a9)?\\s*",
                              "", line.strip())
                if line and line not in holders:
                    holders.append(line)
        if not licences or not holders:
            fail(f"{name} has no licence or no copyright in the REUSE data (reuse lint says more)")
        unknown = [licence for licence in licences if licence not in LICENCES]
        if unknown:
            fail(f"{name}: no Debian name for {', '.join(unknown)}; add it to LICENCES")
        expression = " and ".join(LICENCES[licence][0] for licence in sorted(set(licences)))
        groups[(tuple(sorted(holders)), expression)].append(name)
    if not groups:
        fail("reuse spdx listed no files")
    return groups


def field(name, values):
    """A field whose values are one to a line, continuation lines indented."""
    return f"{name}: " + "\n ".join(values)


def main():
    header = dep5_header()
    groups = files_by_holder_and_licence()
    # The pair that covers most files is the default; ties go to the one
    # that sorts first, so the output does not depend on the report's order.
    default = min(groups, key=lambda pair: (-len(groups[pair]), pair))
    paragraphs = ["\n".join(f"{key}: {header[key]}" for key in HEADER_FIELDS)]
    for pair in [default] + sorted(pair for pair in groups if pair != default):
        holders, expression = pair
        files = ["*"] if pair == default else sorted(groups[pair])
        paragraphs.append("\n".join([
            field("Files", files),
            field("Copyright", holders),
            f"License: {expression}",
        ]))
    used = sorted({licence for _, expression in groups for licence in expression.split(" and ")})
    for short_name in used:
        text = next(body for name, body in LICENCES.values() if name == short_name)
        body = "\n".join(f" {line}" if line else " ." for line in text.splitlines())
        paragraphs.append(f"License: {short_name}\n{body}")
    sys.stdout.write("\n\n".join(paragraphs) + "\n")


if __name__ == "__main__":
    main()
