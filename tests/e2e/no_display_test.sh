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
long_name=$(head -c 100000 /dev/zero | tr '\0' a)
# name | environment on top of one with DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM removed (one variable) | the command line, its words
# parted by blanks | what the line must name
cases=(
    "nothing set|||DISPLAY"
    "display with no server|DISPLAY=:$absent||:$absent"
    "xcb asked for, no display|QT_QPA_PLATFORM=xcb||DISPLAY"
    "Wayland, then X11 with no display|QT_QPA_PLATFORM=wayland;xcb||DISPLAY"
    "a platform without a name|QT_QPA_PLATFORM=:||«:»"
    "a blank platform|QT_QPA_PLATFORM= ||« »"
    "linuxfb without its framebuffer|QT_QPA_PLATFORM=linuxfb:fb=/dev/quembar-nofb||/dev/quembar-nofb"
    "a 100 KB platform name|QT_QPA_PLATFORM=$long_name||«aaaa"
    # Qt takes its options with one dash or two.
    "-platform, no such platform||-platform bogus|«bogus»"
    "--platform, no such platform||--platform bogus|«bogus»"
    "--platform over QT_QPA_PLATFORM|QT_QPA_PLATFORM=xcb|--platform bogus|«bogus»"
    "--platform without a name||--platform :|«:»"
    "--display with no server||--display :$absent|:$absent"
    # Qt takes the word after -platform whatever it is.
    "-platform taking the word after it||-platform -display :$absent|«-display»"
    # Qt reads no -platform=NAME: there is still no display.
    "-platform=NAME, which Qt does not read||-platform=offscreen|DISPLAY"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name extra words named <<<"$entry"
    read -r -a args <<<"$words"
    (cd "$work" && ulimit -c 0 &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 ${extra:+"$extra"} \
            timeout 60 "$binary" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null)
    status=$?
    lines=$(wc -l <"$work/stderr")
    problem=""
    if [ "$status" -ne 1 ]; then
        problem="exit status $status, expected 1"
    elif [ "$lines" -ne 1 ]; then
        problem="$lines lines on stderr, expected 1"
    elif [ -s "$work/stdout" ]; then
        problem="wrote to stdout"
    elif ! grep -qE '^quembar-tarvolin: .*(pantalla|plataforma)' "$work/stderr"; then
        problem="the line is not the program's own Spanish message"
    elif grep -qiE 'qt\.qpa|plugin|(^|[^_-])platform|abort|core dump|screens available' "$work/stderr"; then
        problem="the line passes on Qt's own words"
    elif ! grep -qF -- "$named" "$work/stderr"; then
        problem="the line does not name $named"
    elif [ "$(wc -c <"$work/stderr")" -gt 400 ]; then
        problem="the line is $(wc -c <"$work/stderr") bytes long"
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
