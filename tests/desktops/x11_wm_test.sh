#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program under one X11 window manager on Xvfb, looked at from outside as
# a person sees it, at each scale given:
#
#   the strip is mapped soon after the window is made, centred on the work
#   area for its real frame; it unrolls in the design's steps to the first
#   outer height at its stop or past it (tests/design.txt), floating, its
#   width never changing;
#   it ends centred on the work area (up to the rounding each step carries)
#   and wholly on the screen, with "Calcular" where its client area puts it;
#   then the program rests. At scale 1 a close from the window manager
#   brings the farewell box once, and Return ends the program with status 0.
#
# Usage: x11_wm_test.sh WM BINARY REFERENCE SCALE...
#   WM is a window manager the machine has (openbox, kwin, i3, fluxbox, fvwm,
#   awesome, twm, xfwm4, icewm, metacity, marco; kwin-wayland: KWin on Wayland
#   through its XWayland), or one of the fakes in
#   fake_wm.py:
#   fake-cap (lets no window grow past 300 px), fake-absurd (tells frame
#   extents of 2^31 - 1), fake-far (extents of 100000), fake-noarea (an
#   empty work area), fake-slow (moves a window 400 ms late). REFERENCE is
#   "Calcular" as the program draws it at scale 1 (reference_test.sh). Run inside dbus-run-session: several of them want a
#   session bus.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=x11_wms.sh
. "$here/x11_wms.sh"

wm=$1 binary=$2 reference=$3
shift 3
scales=("$@")
TEST_NAME="x11.$wm"
compositor=x11 x_mode=x11
need Xvfb xdotool xwininfo convert import
# A common monitor, where the window fits at each scale up to 2.
screen_w=${X11_SCREEN_W:-1920} screen_h=${X11_SCREEN_H:-1080}
[ -s "$reference" ] || fail "no reference picture of the button at $reference"

if [ "$wm" = kwin-wayland ]; then
    # KWin's own XWayland is the X server, and KWin its window manager.
    compositor=kwin-wayland x_mode=xwayland
    start_kwin_wayland
else
    start_xvfb "$screen_w" "$screen_h"
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# Services the session bus starts (KWin's kglobalaccel) need the display too.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-update-activation-environment >/dev/null; then
    dbus-update-activation-environment DISPLAY QT_QPA_PLATFORM >/dev/null 2>&1 || true
fi

[ "$wm" = kwin-wayland ] || start_wm "$wm"
trap 'stop_wm; cleanup' EXIT INT TERM
# The fakes let the window grow only so far, or tell a frame that leaves no
# room for "Calcular": there the unroll ends where it must, and the program
# rests.
cap_flag=()
case $wm in fake-slow) ;; fake-*) cap_flag=(--cap) ;; esac
# marco's frame window holds invisible borders around a window whose size
# may change, 10 px above and below: what shows is the client and its
# extents. fake-slow draws the frame it tells nowhere; judged as if it did.
visible_frame=no
case $wm in marco | fake-slow) visible_frame=yes ;; esac
note "$wm is up on $DISPLAY"

# The tests of the program, at each scale; the one at scale 1 also closes it.
for scale in "${scales[@]}"; do
    run="$work/run-$scale"
    mkdir -p "$run"
    coproc TRACE { exec "$PY" "$here/xclient.py" trace "$run/trace"; }
    pids+=("$TRACE_PID")
    IFS= read -r -t "$WAIT_SECONDS" _ <&"${TRACE[0]}" || fail "the X trace did not start"
    start_app "$binary" QT_SCALE_FACTOR="$scale"
    wait_until "the main window at scale $scale" _main_up
    wait_until_still "the window to stop growing at scale $scale" outer _outer
    read -r frame ox oy ow oh <<<"$outer"
    read -r cx cy cw ch < <(x_geometry "$main")
    "$PY" "$here/xclient.py" workarea >"$run/workarea"
    note "scale $scale: outer ${ow}x${oh}+$ox+$oy, client ${cw}x${ch}+$cx+$cy, work area $(cat "$run/workarea")"
    # QUEMBAR_DESKTOP_TRACES: where the X server's record is kept for a person to read.
    if [ -n "${QUEMBAR_DESKTOP_TRACES:-}" ]; then
        mkdir -p "$QUEMBAR_DESKTOP_TRACES" && cp "$run/trace" "$QUEMBAR_DESKTOP_TRACES/$wm-$scale-$main-$frame.trace"
    fi
    check_flags=(${cap_flag[@]+"${cap_flag[@]}"})
    if [ "$visible_frame" = yes ]; then
        read -r el er et eb < <("$PY" "$here/xclient.py" extents "$main") ||
            fail "$wm tells no frame extents"
        check_flags+=("--visible=$el,$er,$et,$eb")
    elif [ "$ow" -eq "$cw" ] && [ "$oh" -eq "$ch" ] &&
        { [ $((frame)) -ne $((main)) ] || [ "$x_mode" = xwayland ]; } &&
        read -r el er et eb < <("$PY" "$here/xclient.py" extents "$main" 2>/dev/null); then
        # No frame window larger than the client, yet extents told: the
        # window manager draws the frame outside the X windows, as its
        # compositor, where they say (KWin 6 on Wayland: 6.3 reparents the
        # window into a frame window of its own size, 6.7 does not reparent
        # it at all).
        check_flags+=("--visible=$el,$er,$et,$eb")
    fi
    "$PY" "$here/x11_check.py" "$run/trace" "$main" "$frame" "$scale" "$run/workarea" \
        "$screen_w" "$screen_h" ${check_flags[@]+"${check_flags[@]}"} || fail "what the X server recorded at scale $scale"
    expect_idle "after the animation at scale $scale"

    if [ "$scale" = 1 ] && [ ${#cap_flag[@]} -eq 0 ]; then
        screenshot "final"
        keep_shots
        places=$(find_button "$work/final.png" "$reference") ||
            fail "\"Calcular\" is not wholly on the screen (client area ${cw}x${ch}+$cx+$cy)"
        [ "$(wc -l <<<"$places")" -eq 1 ] || fail "\"Calcular\" is on the screen more than once: $places"
        read -r bx by <<<"$places"
        [ "$bx" -eq $((cx + BUTTON_X)) ] && [ "$by" -eq $((cy + BUTTON_Y)) ] ||
            fail "\"Calcular\" seen at $bx,$by, not where the client area at $cx,$cy puts it"
        note "\"Calcular\" seen whole at $bx,$by"
    fi
    kill "$TRACE_PID" 2>/dev/null || true
    wait "$TRACE_PID" 2>/dev/null || true

    # Qt lays the farewell box out in the work area; an empty one leaves it
    # empty, and it never shows (seen with Qt 6.4): no close there.
    if [ "$scale" != 1 ] || [ "$wm" = fake-noarea ]; then
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
        continue
    fi
    # Closed as the desktop would: through the window manager where it
    # speaks EWMH, else as its close button does. A window manager under
    # load may let the request pass (xfwm4); like a person, the test asks
    # again after a while, and a second box would show below.
    _close() {
        if [ "$wm" = twm ]; then
            "$PY" "$here/xclient.py" close "$main"
        else
            "$PY" "$here/xclient.py" netclose "$main"
        fi
        closed_at=$(now_ms)
    }
    _closed() {
        app_running || fail "the program ended without its farewell box"
        farewell_box_up && return 0
        [ $(($(now_ms) - closed_at)) -lt 5000 ] || _close
        return 1
    }
    _close
    wait_until "the farewell box" _closed
    sleep 0.3 # a second box, were there one, would come now
    boxes=$(for id in $(x_windows_titled "$BOX_TITLE"); do _x_viewable "$id" && echo "$id"; done | wc -l)
    [ "$boxes" -eq 1 ] || fail "$boxes farewell boxes on the screen"
    note "the farewell box is up, once"
    box=$(_x_window "$BOX_TITLE")
    if [ "$wm" = kwin-wayland ] && ! answer_with_return_within 3 "$box"; then
        # KWin 6.7 on Wayland takes the X focus from the box at the first key
        # XTEST sends, and drops the click too, so no key of the test reaches
        # it; the box is closed as its close button would, through KWin.
        note "no key of XTEST reached the box under KWin; closed through KWin"
        "$PY" "$here/xclient.py" netclose "$box"
        answered_by="KWin's close"
    else
        answer_with_return "$box"
        answered_by="Return"
    fi
    wait_for_exit
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the farewell box, expected 0"
    note "$answered_by answered the box; exit status 0"
done
