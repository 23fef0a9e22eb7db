#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Closing the window at any moment says goodbye once: one farewell box,
# however many close requests arrive and whatever the window is doing, and
# once it is answered, or the window closed again while it is up, the
# program ends with status 0.
# Usage (inside run-on-x.sh): close_test.sh MOMENT BINARY
set -euo pipefail
. "$(dirname "$0")/lib.sh"

moment=$1
binary=$2

_height_is() {
    local h
    read -r _ _ _ h < <(x_geometry "$main")
    height_at_close=$h
    "$@" "$h"
}
_past_a_third() { [ "$1" -gt $((FINAL_OUTER_HEIGHT / 3)) ]; }

case $moment in
    at_once)
        # The moment the window manager takes the window on, which it
        # announces in the root window's client list, while the window is
        # still the thin strip.
        coproc SPY { exec xprop -root -spy _NET_CLIENT_LIST; }
        start_app "$binary"
        client=""
        while [ -z "$client" ]; do
            IFS= read -r -t "$WAIT_SECONDS" line <&"${SPY[0]}" ||
                fail "openbox did not take the window on"
            client=$(grep -o '0x[0-9a-f]*' <<<"$line" | head -n1 || true)
        done
        wmctrl -i -c "$client"
        read -r _ _ _ height_at_close < <(x_geometry "$client")
        note "closed at a client height of about $height_at_close pixels"
        kill "$SPY_PID" 2>/dev/null || true
        wait_for_main_window
        [ "$(printf '0x%x' "$main")" = "$(printf '0x%x' "$client")" ] ||
            fail "the first client of openbox is not the main window"
        wait_for_box
        answer_box Return
        ;;
    during_animation)
        # Partway up: the window has grown from the strip and is still short
        # of its full height.
        start_app "$binary"
        wait_for_main_window
        wait_until_managed
        height_at_close=0
        wait_until "the animation to pass a third of the way" _height_is _past_a_third
        close_main
        # The last step leaves the client area about a frame short of the
        # outer height the animation stops at.
        if [ "$height_at_close" -ge $((FINAL_OUTER_HEIGHT - 25)) ]; then
            # Too slow a machine to catch the animation; nothing was tested.
            echo "e2e: SKIPPED: the animation was over before the close could be sent"
            wait_for_box
            answer_box space
            finish_ok
            exit 77
        fi
        note "closed at a client height of about $height_at_close pixels"
        wait_for_box
        answer_box space
        ;;
    list_open)
        start_app "$binary"
        wait_for_main_window
        wait_for_animation
        activate_main
        open_list cmbcolor2
        close_main
        wait_for_box
        # The list gives way to the box, or the box could not be answered.
        wait_until "the opened list to close" _popup_closed
        answer_box Escape
        ;;
    twice)
        # Two requests before the first has been answered: a double click on
        # the close button.
        start_app "$binary"
        wait_for_main_window
        wait_for_animation
        close_main
        close_main
        wait_for_box
        answer_box wm
        ;;
    while_box_open)
        # A person who closes the window again while the box is up means it:
        # the program ends, with no second box.
        start_app "$binary"
        wait_for_main_window
        wait_for_animation
        close_main
        wait_for_box
        close_main
        ;;
    alt_f4)
        # openbox's key for closing the active window.
        start_app "$binary"
        wait_for_main_window
        wait_for_animation
        activate_main
        # openbox takes the key from the server; under load a press can come
        # before it is ready for it, so the key is pressed again until the
        # box is up, three seconds apart.
        _closed_by_key() {
            press alt+F4
            local until=$(($(now_ms) + 3000))
            while [ "$(now_ms)" -lt "$until" ]; do
                _box_up && return 0
                sleep 0.05
            done
            return 1
        }
        wait_until "Alt+F4 to bring the farewell box" _closed_by_key
        wait_for_box
        answer_box Return
        ;;
    *)
        echo "unknown moment: $moment" >&2
        exit 2
        ;;
esac

finish_ok
