#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Without a display the program says so in one Spanish sentence and exits
# with status 1: no page of Qt's English advice, no abort, no core dump.
# Usage: no_display_test.sh BINARY
set -uo pipefail

binary=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-nodisplay.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A display number with nobody behind it: 987 unless a server happens to
# be there.
absent=987
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done

failures=0
# name | environment on top of one with DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM removed
cases=(
    "nothing set|"
    "display with no server|DISPLAY=:$absent"
    "xcb asked for, no display|QT_QPA_PLATFORM=xcb"
)

for entry in "${cases[@]}"; do
    name=${entry%%|*}
    extra=${entry#*|}
    # shellcheck disable=SC2086
    (cd "$work" && ulimit -c 0 &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 $extra \
            timeout 60 "$binary" >"$work/stdout" 2>"$work/stderr" </dev/null)
    status=$?
    lines=$(wc -l <"$work/stderr")
    problem=""
    if [ "$status" -ne 1 ]; then
        problem="exit status $status, expected 1"
    elif [ "$lines" -ne 1 ]; then
        problem="$lines lines on stderr, expected 1"
    elif [ -s "$work/stdout" ]; then
        problem="wrote to stdout"
    elif ! grep -q '^quembar-tarvolin: .*pantalla' "$work/stderr"; then
        problem="the line is not the program's own Spanish message"
    elif grep -qiE 'qt\.|plugin|platform|abort|core dump' "$work/stderr"; then
        problem="the line passes on Qt's own words"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL [$name]: $problem"
        echo "--- stderr ---"
        cat "$work/stderr"
        failures=$((failures + 1))
    else
        echo "ok [$name]: $(cat "$work/stderr")"
    fi
done

[ "$failures" -eq 0 ]
