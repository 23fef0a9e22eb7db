#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program natively on Wayland with two outputs of different scales, as
# on a laptop beside a monitor: opened on one and moved to the other, the
# window is drawn there at that output's scale, whole, and exactly as it is
# drawn when it opens there ("Calcular" the same, pixel for pixel, in the
# output's own pixels). Headless sway; the compositor tells each client the
# scale of the outputs its window is on, and the client draws at it.
#
# Usage: wayland_scales_test.sh FROM_SCALE TO_SCALE BINARY
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

from_scale=$1 to_scale=$2 binary=$3
TEST_NAME="monitors.sway.native.$from_scale-to-$to_scale"
need convert
# HEADLESS-1 at the first scale, HEADLESS-2 to its right at the second, each
# as large as the usual output at its scale.
start_sway native "resolution $((OUTPUT_W * to_scale))x$((OUTPUT_H * to_scale)) position $OUTPUT_W 0 scale $to_scale"
swaymsg -q output HEADLESS-1 resolution $((OUTPUT_W * from_scale))x$((OUTPUT_H * from_scale)) scale "$from_scale"

# output_rect NAME: "x y width height" of the output, in the layout's units.
output_rect() {
    swaymsg -t get_outputs | "$PY" -c '
import json, sys
for o in json.load(sys.stdin):
    if o["name"] == sys.argv[1]:
        r = o["rect"]
        print(r["x"], r["y"], r["width"], r["height"], o["scale"])' "$1"
}

# open_on OUTPUT: starts the program with OUTPUT focused, where sway puts a
# new window, and waits for it to rest there.
open_on() {
    swaymsg -q focus output "$1"
    start_app "$binary" -u DISPLAY -u QT_QPA_PLATFORM
    wait_until_still "the window to rest on $1" client _sway_known
}
_sway_known() {
    client=$(_sway_client "$MAIN_TITLE")
    [ -n "$client" ]
}

# on_output OUTPUT NAME: checks the window lies wholly on OUTPUT, takes the
# output's picture as $work/NAME.png and leaves in at "x y" where "Calcular"
# must be in it, in the output's pixels.
on_output() {
    local ox oy ow oh scale cx cy cw ch
    read -r ox oy ow oh scale < <(output_rect "$1")
    read -r cx cy cw ch <<<"$client"
    note "client ${cw}x${ch}+$cx+$cy on $1 ${ow}x${oh}+$ox+$oy at scale $scale"
    [ "$cx" -ge "$ox" ] && [ "$cy" -ge "$oy" ] && [ $((cx + cw)) -le $((ox + ow)) ] &&
        [ $((cy + ch)) -le $((oy + oh)) ] || fail "the window is not wholly on $1"
    [ "$ch" -ge $((BUTTON_Y + BUTTON_H)) ] || fail "the client area is only $ch px tall: Calcular is cut off"
    timeout 10 grim -o "$1" "$work/$2.png" || fail "grim failed"
    at="$(awk -v a=$((cx - ox + BUTTON_X)) -v s="$scale" 'BEGIN { printf "%d", a * s }') $(
        awk -v a=$((cy - oy + BUTTON_Y)) -v s="$scale" 'BEGIN { printf "%d", a * s }')"
}

# What the window looks like when it opens on the second output.
open_on HEADLESS-2
on_output HEADLESS-2 opened
read -r bx by <<<"$at"
bw=$(awk -v w="$BUTTON_W" -v s="$to_scale" 'BEGIN { printf "%d", w * s }')
bh=$(awk -v h="$BUTTON_H" -v s="$to_scale" 'BEGIN { printf "%d", h * s }')
convert "$work/opened.png" -crop "${bw}x${bh}+$bx+$by" +repage "$work/button.ppm"
colours=$(convert "$work/button.ppm" -format '%k' info:)
[ "$colours" -ge 20 ] || fail "only $colours colours where Calcular should be on HEADLESS-2: no button there"
note "opened on HEADLESS-2: Calcular ${bw}x${bh} at $bx,$by ($colours colours)"
kill "$app_pid"
_gone() { ! app_running && [ -z "$(_sway_client "$MAIN_TITLE")" ]; }
wait_until "the first window to go" _gone

# Opened on the first output, then moved to the second.
open_on HEADLESS-1
on_output HEADLESS-1 first
id=$(_sway_con "$MAIN_TITLE" | cut -d' ' -f1)
swaymsg -q "[con_id=$id] move container to output HEADLESS-2"
wait_until_still "the moved window to rest" client _sway_known
on_output HEADLESS-2 moved
keep_shots
places=$(find_button "$work/moved.png" "$work/button.ppm") ||
    fail "Calcular is not on HEADLESS-2 as the window draws it when it opens there (scale $to_scale)"
grep -qx "$at" <<<"$places" || fail "Calcular seen at $(tr '\n' ' ' <<<"$places")on HEADLESS-2, not at $at"
note "moved from scale $from_scale to $to_scale: drawn as when opened there, Calcular at $at"
expect_idle "at rest"
