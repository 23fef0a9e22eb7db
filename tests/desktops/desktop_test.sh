#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program on a real headless desktop, looked at from outside as a person
# sees it.
#
#   open:  the window appears; when it has stopped growing the whole of
#          "Calcular" is on the screen, the window lies within the output, it
#          is centred where the desktop lets a program place its window, and
#          the program sits idle.
#   close: a close from the desktop brings the farewell box; Return answers
#          it and the program ends with status 0.
#   close_busy: the same on sway natively, with the threads that read the
#          compositor's messages for Qt starved of CPU as the box is answered,
#          as when every core is busy: the program still ends.
#
# Usage: desktop_test.sh weston|sway|mutter native|xwayland open|close|close_busy BINARY REFERENCE
# REFERENCE is "Calcular" as the program draws it (reference_test.sh).
# mutter needs a session bus: run this inside dbus-run-session.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

comp=$1 mode=$2 phase=$3 binary=$4 reference=$5
TEST_NAME="$comp.$mode.$phase"
busy=false
if [ "$phase" = close_busy ]; then
    [ "$comp/$mode" = sway/native ] || fail "close_busy is a row of sway's, natively"
    phase=close busy=true
    need taskset chrt
fi
readonly WESTON_SHADOW=32
[ -s "$reference" ] || fail "no reference picture of the button at $reference"
need xdotool xwininfo xdpyinfo convert

case $comp in
    weston | sway | mutter) "start_$comp" "$mode" ;;
    *) fail "unknown desktop $comp" ;;
esac
note "$comp ($mode) is up: WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=${DISPLAY:-}"

if [ "$phase" = close ] && [ "$comp/$mode" = weston/native ]; then
    skip "weston offers no way to close a native window from outside (no IPC, no virtual input)"
fi

app_env=()
if [ "$mode" = native ]; then
    app_env=(-u DISPLAY)
    # Mutter names no windows to outsiders: the window's size and the box
    # are seen on the program's wire.
    [ "$comp" = mutter ] && app_env+=(WAYLAND_DEBUG=client)
fi
# The program chooses its display by itself: XWayland where both are set.
start_app "$binary" -u QT_QPA_PLATFORM "${app_env[@]}"

# --- where the window is ----------------------------------------------------------

# The client area "x y w h", from the compositor where it tells it, else
# from where the button is seen on the screen.
shots=0
locate() {
    client=$(main_client)
    if [ -z "$client" ] && [ "$comp/$mode" = mutter/native ]; then
        shots=$((shots + 1))
        screenshot "look"
        local at
        at=$(find_button "$work/look.png" "$reference" | head -n1) || true
        [ -n "$at" ] && client="$((${at% *} - BUTTON_X)) $((${at#* } - BUTTON_Y)) ? ?"
    fi
    [ -n "$client" ]
}
_appeared() { app_running || fail "the program ended before its window appeared"; locate; }

if [ "$comp/$mode" = mutter/native ]; then
    # Only the screen shows the window here, and the button is the sign of it.
    wait_until "the window with its button on mutter's screen" _appeared
else
    wait_until "the main window to appear" _appeared
fi
note "window appeared: client $client"
wait_until_still "the window to stop growing" client locate
note "window settled: client $client"
read -r cx cy cw ch <<<"$client"

# On weston through XWayland, with every core busy, a WM_DELETE_WINDOW is
# at times not acted on at all (no box window even 15 s later; on the tree
# before this change as well, about one run in three under such load),
# where the same close sent again a few seconds later is; the cause is not
# known. There a close is sent again every 5 s until it has taken effect.
resent=0
_or_again() {
    local done_yet=$1
    shift
    "$done_yet" && return 0
    if [ "$comp/$mode" = weston/xwayland ] && [ $((SECONDS - sent_at)) -ge 5 ]; then
        "$@"
        sent_at=$SECONDS resent=$((resent + 1))
    fi
    return 1
}
_box_closed() { ! app_running; }

# Qt's Wayland plugin reads the compositor's messages in threads of its own,
# named WaylandEventThread. With every core busy they may not run for a
# while, just as the program ends; a program that hangs in its teardown then
# is one a person sees close and never go away (now and then, under load).
# Here they run at the idle priority on one core, which a busy loop keeps
# busy, beside the rest of the program: they get a sliver of it now and then,
# and a race with them is no longer rare.
starve_wayland_readers() {
    local cpu task readers=()
    cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    pids+=($!)
    taskset -a -p -c "$cpu" "$app_pid" >/dev/null
    for task in /proc/"$app_pid"/task/*; do
        [ "$(cat "$task/comm" 2>/dev/null)" = WaylandEventThr ] && readers+=("${task##*/}")
    done
    [ ${#readers[@]} -gt 0 ] || fail "no WaylandEventThread among the program's threads"
    for task in "${readers[@]}"; do chrt --idle -p 0 "$task"; done
    note "${#readers[@]} Wayland reader threads starved on core $cpu"
}

if [ "$phase" = close ]; then
    close_main || fail "no way to send a close here"
    sent_at=$SECONDS
    wait_until "the farewell box" _or_again farewell_box_up close_main
    [ "$resent" -eq 0 ] || note "the close was sent $((resent + 1)) times"
    note "the farewell box is up"
    if [ "$comp" = weston ] || [ "$comp/$mode" = mutter/native ]; then
        # Headless weston has no keyboard and gives none to XWayland; the keys
        # of mutter's remote keyboard reach its own shortcuts but no native
        # client. There the box is answered with its own close.
        if [ "$comp" = weston ]; then
            _close_box() { "$PY" "$here/xclient.py" close "$(_x_window "$BOX_TITLE")"; }
            _close_box
            sent_at=$SECONDS resent=0
            wait_until "the box's close to end the program" _or_again _box_closed _close_box
            [ "$resent" -eq 0 ] || note "the box's close was sent $((resent + 1)) times"
        else
            mutter_tool keys alt+F4
        fi
        wait_for_exit
        [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the farewell box, expected 0"
        note "the box's close button answered it; exit status 0"
        exit 0
    fi
    if $busy; then starve_wayland_readers; fi
    answer_with_return ""
    wait_for_exit
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the farewell box, expected 0"
    note "Return answered the box; exit status 0"
    exit 0
fi

# --- what a person sees ------------------------------------------------------------

# The screen and the compositor's account of the window may lag each other
# under load, so the two are read again until they agree.
_button_where_client_puts_it() {
    screenshot final
    places=$(find_button "$work/final.png" "$reference") || return 1
    [ "$(wc -l <<<"$places")" -eq 1 ] || fail "\"Calcular\" is on the screen more than once: $places"
    read -r bx by <<<"$places"
    locate || return 1
    read -r cx cy cw ch <<<"$client"
    [ "$bx" -eq $((cx + BUTTON_X)) ] && [ "$by" -eq $((cy + BUTTON_Y)) ]
}
if [ "$comp/$mode" = weston/xwayland ]; then
    # weston keeps X's idea of where a window is apart from where it shows
    # it, and may never bring the two together: the screen says where it is.
    _button_seen() {
        screenshot final
        places=$(find_button "$work/final.png" "$reference") || return 1
        [ "$(wc -l <<<"$places")" -eq 1 ] || fail "\"Calcular\" is on the screen more than once: $places"
        read -r bx by <<<"$places"
    }
    if wait_until_or_not "the button on weston's screen" _button_seen; then
        cx=$((bx - BUTTON_X)) cy=$((by - BUTTON_Y))
    fi
fi
if [ -z "${places:-}" ] || ! [ "$bx" -eq $((cx + BUTTON_X)) ] || ! [ "$by" -eq $((cy + BUTTON_Y)) ]; then
    wait_until_or_not "the button where the client area puts it" _button_where_client_puts_it
fi
if [ -z "${places:-}" ] || ! [ "$bx" -eq $((cx + BUTTON_X)) ] || ! [ "$by" -eq $((cy + BUTTON_Y)) ]; then
    keep_shots
    [ -n "${places:-}" ] ||
        fail "\"Calcular\" is not wholly on the screen (client area ${cw}x${ch} at $cx,$cy)"
    fail "the button seen at $bx,$by is not where the client area at $cx,$cy puts it"
fi
keep_shots
note "\"Calcular\" seen whole at $bx,$by"
if [ "$ch" != "?" ]; then
    [ "$ch" -ge $((BUTTON_Y + BUTTON_H)) ] ||
        fail "client area ${cw}x${ch}: too short to hold \"Calcular\" (needs $((BUTTON_Y + BUTTON_H)))"
    [ "$cx" -ge 0 ] && [ "$cy" -ge 0 ] && [ $((cx + cw)) -le $OUTPUT_W ] && [ $((cy + ch)) -le $OUTPUT_H ] ||
        fail "client area ${cw}x${ch}+$cx+$cy is not within the ${OUTPUT_W}x${OUTPUT_H} output"
    note "client area ${cw}x${ch}+$cx+$cy lies within the output"
fi

# The whole window, frame and title bar included, where the desktop tells it.
outer=""
case "$comp/$mode" in
    sway/*)
        outer=$(swaymsg -t get_tree | "$PY" -c '
import json, sys
def walk(n):
    if n.get("name") == sys.argv[1]:
        r, d = n["rect"], n["deco_rect"]
        top = r["y"] - d["height"] if d["height"] else r["y"]
        print(r["x"], top, r["width"], r["y"] + r["height"] - top); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin))' "$MAIN_TITLE")
        ;;
    mutter/native)
        # The last window geometry the main window asked for: the client area
        # and the title bar and borders Qt draws (3, 30, 3, 3 px). Objects
        # are xdg_surface@N in libwayland 1.21's log, xdg_surface#N in 1.23's.
        outer=$("$PY" -c '
import re, sys
text = open(sys.argv[1], errors="replace").read()
first = re.search(r"get_xdg_surface\(new id xdg_surface[@#](\d+)", text)
sizes = re.findall(r"xdg_surface[@#]%s\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)" % first.group(1), text) if first else []
if sizes and sizes[-1][:2] == ("0", "0"):
    print(int(sys.argv[2]) - 3, int(sys.argv[3]) - 30, sizes[-1][2], sizes[-1][3])' "$work/app.stderr" "$cx" "$cy")
        ;;
    */xwayland)
        main_id=$(_x_window "$MAIN_TITLE")
        if ext=$("$PY" "$here/xclient.py" extents "$main_id" 2>/dev/null); then
            read -r el er et eb <<<"$ext"
            # weston 14 counts in the extents the drop shadow it draws around
            # its frames (weston 10 sets none): its theme's margin, 32 px on
            # every side, which nobody sees. It places a new X window by its
            # frame with the shadow or, once its window manager has told the
            # shell the frame's geometry, without it; which comes first varies
            # with load, so the shadow may lie past the output's edge while
            # the window itself is wholly on it. The frame is judged without.
            if [ "$comp" = weston ] && [ "$el" -ge "$WESTON_SHADOW" ] && [ "$et" -ge "$WESTON_SHADOW" ]; then
                el=$((el - WESTON_SHADOW)) er=$((er - WESTON_SHADOW))
                et=$((et - WESTON_SHADOW)) eb=$((eb - WESTON_SHADOW))
            fi
            outer="$((cx - el)) $((cy - et)) $((cw + el + er)) $((ch + et + eb))"
        fi
        ;;
esac
if [ -n "$outer" ]; then
    read -r ox oy ow oh <<<"$outer"
    [ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((ox + ow)) -le $OUTPUT_W ] && [ $((oy + oh)) -le $OUTPUT_H ] ||
        fail "the window ${ow}x${oh}+$ox+$oy (frame included) is not within the ${OUTPUT_W}x${OUTPUT_H} output"
    note "the window ${ow}x${oh}+$ox+$oy lies within the output"
fi

# Centred where a program can place its own window: on X11 under a window
# manager that honours moves. Horizontally to the pixel; vertically within
# the half pixel a step that the rounding to whole pixels carries (about 35
# steps at scale 1).
if { [ "$comp/$mode" = mutter/xwayland ] || [ "$comp/$mode" = sway/xwayland ]; } && [ -n "$outer" ]; then
    [ $((2 * ox + ow - OUTPUT_W)) -le 2 ] && [ $((2 * ox + ow - OUTPUT_W)) -ge -2 ] ||
        fail "the window ${ow}x${oh}+$ox+$oy is not centred across the output"
    dy=$((2 * oy + oh - OUTPUT_H))
    [ "${dy#-}" -le 40 ] || fail "the window ${ow}x${oh}+$ox+$oy is $((dy / 2)) px off the output's vertical centre"
    note "the window is centred (vertical centre $((dy / 2)) px off)"
fi

expect_idle "after the animation"
