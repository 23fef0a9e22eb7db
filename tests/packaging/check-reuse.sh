#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every file of the source tree states its copyright and licence, in its own
# header or in .reuse/dep5, and every licence named has its text in LICENSES/:
# the REUSE rules, as `reuse lint` reads them.
# Usage: check-reuse.sh SOURCE_DIR
set -eu
if ! command -v reuse >/dev/null 2>&1; then
    echo "SKIPPED: reuse is not installed (tools/install-deps.sh installs it)"
    exit 77
fi
# reuse leaves out what git ignores (the build trees) only when git can tell.
command -v git >/dev/null 2>&1 || { echo "FAIL: git is missing; reuse would read the build trees" >&2; exit 1; }
if ! out=$(reuse --root "$1" lint 2>&1); then
    printf '%s\n' "$out" >&2
    echo "FAIL: reuse lint" >&2
    exit 1
fi
printf '%s\n' "$out" | tail -n 3
