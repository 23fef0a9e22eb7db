#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what is missing, builds the project and runs every test: once in
# the dev build (warnings as errors) and once under the address and
# undefined-behaviour sanitizers.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh test
# One test per core, at most eight: the window tests each run their own X
# server, and the timing of real input should not starve.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
for preset in dev asan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$jobs"
done
