#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what is missing, builds the project and runs every test: once in
# the dev build (warnings as errors) and once under the address and
# undefined-behaviour sanitizers.
# Usage: tools/test.sh [JOBS]
#   JOBS, else CTEST_PARALLEL_LEVEL, is how many tests run at once; without
#   either, one per core, at most eight.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-${CTEST_PARALLEL_LEVEL:-}}
if [ -z "$jobs" ]; then
    # The window tests each run their own X server, and the timing of real
    # input should not starve.
    jobs=$(nproc 2>/dev/null || echo 2)
    [ "$jobs" -gt 8 ] && jobs=8
fi
case $jobs in
    '' | *[!0-9]* | 0)
        echo "usage: tools/test.sh [JOBS] (JOBS, or CTEST_PARALLEL_LEVEL, a whole number above 0)" >&2
        exit 2
        ;;
esac
tools/install-deps.sh test
for preset in dev asan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    # Given on the command line: the presets' own job count would win over
    # CTEST_PARALLEL_LEVEL.
    ctest --preset "$preset" -j "$jobs"
done
