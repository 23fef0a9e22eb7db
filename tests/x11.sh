# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# shellcheck shell=bash
# X11 windows seen from outside, as the window manager and the X server tell
# them, for the test scripts that look at the program on an X display
# (xdotool, xwininfo). Sourced by bash scripts.

# x_windows_titled TITLE [OPTION...]: the windows whose whole title is TITLE,
# one id a line, as xdotool search finds them with its OPTIONs; none, not an
# error, where there are none.
x_windows_titled() {
    local pattern
    pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    shift
    xdotool search "$@" --name "$pattern" 2>/dev/null || true
}

# x_geometry WINDOW: "x y width height" of the window, its corner as the
# root window counts it.
x_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x = $4}
        /Absolute upper-left Y:/ {y = $4}
        /^ *Width:/ {w = $2}
        /^ *Height:/ {h = $2}
        END {print x, y, w, h}'
}
