#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Faults around the program, on Xvfb: a window manager that dies in the
# middle of the unroll, with none after it or a new one two seconds later, or
# one replaced by another; no window manager at all; a second close while the
# farewell box is up, and a box the desktop never shows; two instances at
# once. Whatever happens, the window ends at its working height, whole,
# centred for the frame it ends with, resizable by nobody, and the program
# rests; every close ends the program with status 0.
#
# Usage: faults_test.sh CASE BINARY
#   wm_dies.none.N, wm_dies.openbox.N, wm_dies.icewm.N: openbox killed once
#     the program has taken N steps, then no window manager, or a new one
#   wm_replaced.N: `openbox --replace` once N steps are taken
#   session_manager.hangs, session_manager.stale: a session manager that
#     never answers, or one that is gone
#   bus_stopped.session, bus_stopped.accessibility, bus_stopped.launcher,
#     bus_stopped.registry: a D-Bus bus, or what serves it, stopped (the
#     last three inside dbus-run-session)
#   limits.files_hard, limits.files_soft, limits.memory_low,
#     limits.memory_enough: under `ulimit`
#   no_wm, second_close, box_never_shown, second_instance
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=x11_wms.sh
. "$here/x11_wms.sh"

case=$1 binary=$2
TEST_NAME="faults.$case"
compositor=x11 x_mode=x11
need Xvfb xdotool xwininfo
screen_w=1920 screen_h=1080
start_xvfb "$screen_w" "$screen_h"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
trap 'stop_wm; cleanup' EXIT INT TERM

# The steps the program has taken, as it says them with its debug category on.
export QT_LOGGING_RULES="quembar.unroll.debug=true"
_stepped() {
    app_running || fail "the program ended while it was unrolling"
    grep -q "after $1 steps" "$work/app.stderr" 2>/dev/null
}
# The design's figures in the X server's pixels, at a scale of 1.
px=${DESIGN[twips_per_pixel]}
working=$(((DESIGN[unroll.stop] + px - 1) / px))
growth=$(((DESIGN[unroll.growth] + px / 2) / px))

# judge EXACT: at rest, whole on the screen, at its working height for the
# frame it has (EXACT: the first height at the stop, as a window given its
# size at once has it; else within a step past it, as the unroll leaves it),
# centred, and its size fixed.
judge() {
    local exact=$1 frame ox oy ow oh least most
    wait_until_still "the window to rest" outer _outer
    read -r frame ox oy ow oh <<<"$outer"
    note "ends ${ow}x${oh}+$ox+$oy"
    [ "$ox" -ge 0 ] && [ "$oy" -ge 0 ] && [ $((ox + ow)) -le "$screen_w" ] &&
        [ $((oy + oh)) -le "$screen_h" ] || fail "the window ${ow}x${oh}+$ox+$oy is not wholly on the screen"
    if [ "$exact" = exact ]; then
        [ "$oh" -eq "$working" ] || fail "ends $oh px tall, not its working height $working"
    else
        [ "$oh" -ge "$working" ] && [ "$oh" -lt $((working + growth)) ] ||
            fail "ends $oh px tall, not the first height at or past $working"
    fi
    local dy=$(((2 * oy + oh) - screen_h)) dx=$(((2 * ox + ow) - screen_w))
    [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 40 ] || fail "ends off the centre by $((dx / 2)), $((dy / 2)) px"
    read -r _ least _ most < <("$PY" "$here/xclient.py" hints "$main")
    [ "$least" -eq "$most" ] || fail "its size hints let its height be $least to $most px"
    expect_idle "at rest"
}

# kill_at N NEXT: kills openbox once N steps are taken; NEXT (none, openbox,
# icewm) is the window manager two seconds later.
wm_dies() {
    local steps=$1 next=$2
    start_wm openbox
    start_app "$binary"
    wait_until "step $steps" _stepped "$steps"
    kill -KILL "$wm_pid"
    note "openbox killed after step $steps"
    if [ "$next" != none ]; then
        sleep 2
        start_wm "$next"
        note "$next started"
    fi
    main_up
    judge exact
}

# The closes here go to the window as a window manager sends them
# (WM_DELETE_WINDOW), not through openbox, which under load was seen to let
# a _NET_CLOSE_WINDOW go unanswered (2 runs of 10, a program of a day before
# alike).
close_twice() {
    start_wm openbox
    start_app "$binary"
    main_up
    _closed() { app_running || fail "the program ended without its box"; farewell_box_up; }
    "$PY" "$here/xclient.py" close "$main"
    wait_until "the farewell box" _closed
    note "the farewell box is up"
    # A person who closes the window again means it.
    "$PY" "$here/xclient.py" close "$main"
    wait_for_exit
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status after the second close, expected 0"
    note "the second close ended the program; exit status 0"
}

box_never_shown() {
    start_wm fake-hidebox
    start_app "$binary"
    main_up
    local closed_at
    "$PY" "$here/xclient.py" close "$main"
    closed_at=$(now_ms)
    wait_for_exit
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
    note "the program ended $(($(now_ms) - closed_at)) ms after the close, its box never shown"
}

# silent_socket PATH LOG: a socket at PATH that takes connections and never
# answers, as a hung or stopped daemon's does; each connection is a line of
# LOG.
silent_socket() {
    "$PY" -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1]); s.listen(16)
held = []
while True:
    c, _ = s.accept(); held.append(c)
    with open(sys.argv[2], "a") as f: f.write("connected\n")
' "$1" "$2" &
    pids+=($!)
    _listening() { [ -S "$1" ]; }
    wait_until "the socket $1" _listening "$1"
}

# session_manager hangs|stale: SESSION_MANAGER names a session manager that
# accepts a connection and never answers, or a socket nobody listens on. The
# window comes as it always does, nothing is said, and the program never
# connects: it keeps nothing for a session to save or restore, so neither a
# logout nor a session manager that dies can wait on it.
session_manager() {
    local kind=$1 socket="$work/ice-unix" started
    if [ "$kind" = hangs ]; then
        silent_socket "$socket" "$work/sm.connections"
    fi
    start_wm openbox
    started=$(now_ms)
    start_app "$binary" SESSION_MANAGER="local/$(uname -n):$socket,unix/$(uname -n):$socket"
    main_up
    note "the window came $(($(now_ms) - started)) ms after the start"
    judge unrolled
    [ ! -s "$work/sm.connections" ] || fail "the program connected to the session manager"
    if grep -v '^quembar\.unroll' "$work/app.stderr" | grep -q .; then
        fail "the program said: $(grep -v '^quembar\.unroll' "$work/app.stderr" | head -n3)"
    fi
    "$PY" "$here/xclient.py" close "$main"
    _box() { app_running || fail "the program ended without its box"; farewell_box_up; }
    wait_until "the farewell box" _box
    note "nothing said, no connection; the close still says goodbye"
}

# bus_stopped session|session_gnome|accessibility|launcher|registry: a D-Bus
# bus stopped before the program starts (the session bus, on no desktop or on
# GNOME, whose theme Qt loads; the accessibility bus, its launcher or its
# registry, with accessibility turned on as a screen reader turns it on):
# each takes a connection and never answers. The window still comes within
# the program's wait for a bus (kAnswerMs, 3 s), unrolls whole, the program
# says which bus it opened without, and a close says goodbye.
bus_stopped() {
    local kind=$1 started envs=() address path daemon
    victim=""
    if [ "$kind" = session ] || [ "$kind" = session_gnome ]; then
        # A stopped daemon's socket: it takes connections and reads nothing.
        silent_socket "$work/stopped-bus" "$work/bus.connections"
        envs=(DBUS_SESSION_BUS_ADDRESS="unix:path=$work/stopped-bus")
        # On GNOME Qt loads GTK's theme, and GTK asks the bus as the
        # application is built.
        [ "$kind" = session ] || envs+=(XDG_CURRENT_DESKTOP=GNOME)
    else
        [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this case inside dbus-run-session"
        need gdbus pgrep
        gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
            fail "could not turn accessibility on"
        address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.a11y.Bus.GetAddress | sed "s/^('//; s/',)\$//")
        # The registry is started as a screen reader starts it, by a call.
        gdbus call --address "$address" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/registry \
            --method org.freedesktop.DBus.Peer.Ping >/dev/null || fail "the registry did not start"
        # This test's own bus, by its socket in the test's folder.
        path=${address#unix:path=}
        path=${path%%,*}
        daemon=$(pgrep -f -- "--address=unix:path=$path\$" | head -n1 || true)
        [ -n "$daemon" ] || fail "no accessibility bus listening on $path"
        case $kind in
            accessibility) victim=$daemon ;;
            launcher) victim=$(ps -o ppid= -p "$daemon" | tr -d ' ') ;;
            registry)
                # Started by the accessibility bus, which tells it where it is.
                local p
                for p in $(pgrep -f at-spi2-registryd || true); do
                    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null |
                        grep -q "^DBUS_STARTER_ADDRESS=unix:path=$path," && victim=$p
                done
                ;;
        esac
        [ -n "$victim" ] || fail "no $kind process to stop"
        kill -STOP "$victim"
        # It is the test's own: it ends with the test (stopped, it would
        # not see its session go).
        _end_victim() { kill -TERM "$victim" 2>/dev/null && kill -CONT "$victim" 2>/dev/null || true; }
        trap '_end_victim; stop_wm; cleanup' EXIT INT TERM
        note "the $kind ($victim) stopped"
    fi
    start_wm openbox
    started=$(now_ms)
    start_app "$binary" ${envs[@]+"${envs[@]}"}
    main_up
    note "the window came $(($(now_ms) - started)) ms after the start"
    judge unrolled
    local said
    said=$(grep -v '^quembar\.unroll' "$work/app.stderr" || true)
    case $kind in session*) grep -q 'bus de sesi' <<<"$said" ;; *) grep -q 'bus de accesibilidad' <<<"$said" ;; esac ||
        fail "the program did not say which bus it opened without: ${said:-nothing}"
    note "said: $said"
    "$PY" "$here/xclient.py" close "$main"
    _box() { app_running || fail "the program ended without its box"; farewell_box_up; }
    wait_until "the farewell box" _box
    note "the close still says goodbye"
}

# limits files_hard|files_soft|memory_low|memory_enough: the program under
# `ulimit -n 16` (soft and hard), `ulimit -Sn 16` (the hard limit above it),
# `ulimit -v` of 195 MiB and of 293 MiB. Where the window cannot open, the
# program says which limit and how much it needs, at once, and ends with
# status 1, never a frozen strip; where it can, it opens whole.
limits() {
    local kind=$1
    case $kind in
        files_hard) app_limits="-n 16" ;;
        files_soft) app_limits="-Sn 16" ;;
        memory_low) app_limits="-v 200000" ;;
        memory_enough) app_limits="-v 300000" ;;
        *) fail "unknown limit $kind" ;;
    esac
    case $kind in memory_*) [ -z "${QUEMBAR_SANITIZED:-}" ] ||
        skip "the sanitizers reserve terabytes of address space: no program of this build runs under ulimit -v" ;;
    esac
    start_wm openbox
    start_app "$binary"
    case $kind in
        files_soft | memory_enough)
            main_up
            judge unrolled
            ;;
        *)
            wait_for_exit
            [ "$exit_status" -eq 1 ] || fail "exit status $exit_status under ulimit $app_limits, expected 1"
            local said
            said=$(cat "$work/app.stderr")
            local option=-n
            [ "$kind" = memory_low ] && option=-v
            grep -q -- "ulimit $option" <<<"$said" ||
                fail "the program did not name the limit: ${said:-nothing}"
            [ -z "$(x_windows_titled "$MAIN_TITLE")" ] || fail "a window was shown"
            note "said: $said"
            ;;
    esac
}

# second_instance: a second program started while the first is open opens a
# title bar lower and to the right, so that each shows its title bar, and
# both rest whole on the screen.
second_instance() {
    local first second_pid second="" outer1 outer2 x1 y1 x2 y2 w2 h2
    start_wm openbox
    start_app "$binary"
    main_up
    judge unrolled
    first=$main
    outer1=$outer
    local program
    program=$(realpath "$binary")
    (cd "$work" && exec env XDG_RUNTIME_DIR="$work/app-runtime" LC_ALL=C.UTF-8 \
        "$program" >"$work/app2.stdout" 2>"$work/app2.stderr" </dev/null) &
    second_pid=$!
    pids+=($second_pid)
    _second_up() {
        kill -0 "$second_pid" 2>/dev/null || fail "the second program ended early: $(tail -n3 "$work/app2.stderr")"
        local id
        for id in $(x_windows_titled "$MAIN_TITLE"); do
            [ "$((id))" -ne "$((first))" ] && _x_ours "$id" && _x_viewable "$id" &&
                { second=$id; return 0; }
        done
        return 1
    }
    wait_until "the second window" _second_up
    main=$second
    wait_until_still "the second window to rest" outer _outer
    outer2=$outer
    read -r _ x1 y1 _ _ <<<"$outer1"
    read -r _ x2 y2 w2 h2 <<<"$outer2"
    note "the first at $x1,$y1, the second ${w2}x${h2}+$x2+$y2"
    [ "$x2" -ge $((x1 + 20)) ] && [ "$y2" -ge $((y1 + 20)) ] ||
        fail "the second window at $x2,$y2 covers the first's title bar at $x1,$y1"
    [ $((x2 + w2)) -le "$screen_w" ] && [ $((y2 + h2)) -le "$screen_h" ] ||
        fail "the second window ${w2}x${h2}+$x2+$y2 is not wholly on the screen"
    main=$first
    _outer
    [ "$outer" = "$outer1" ] || fail "the first window moved: $outer1, now $outer"
}

case $case in
    second_instance) second_instance ;;
    session_manager.*) session_manager "${case#session_manager.}" ;;
    bus_stopped.*) bus_stopped "${case#bus_stopped.}" ;;
    limits.*) limits "${case#limits.}" ;;
    wm_dies.*)
        IFS=. read -r _ next steps <<<"$case"
        wm_dies "$steps" "$next"
        ;;
    wm_replaced.*)
        steps=${case#wm_replaced.}
        start_wm openbox
        start_app "$binary"
        wait_until "step $steps" _stepped "$steps"
        (cd "$work/home" && exec env HOME="$work/home" openbox --replace --sm-disable \
            >"$work/openbox-2.log" 2>&1 </dev/null) &
        pids+=($!)
        note "openbox replaced after step $steps"
        _replaced() { ! kill -0 "$wm_pid" 2>/dev/null && "$PY" "$here/xclient.py" wmcheck; }
        wait_until "the new openbox" _replaced
        main_up
        judge exact
        ;;
    no_wm)
        start_app "$binary"
        main_up
        judge unrolled
        ;;
    second_close) close_twice ;;
    box_never_shown) box_never_shown ;;
    *) fail "unknown case $case" ;;
esac
