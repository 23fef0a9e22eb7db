#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How the program starts, or says why it cannot, on the displays people have:
# what it prints is judged by the facts it must name, not by its sentences.
#
#   stale_display_fallback  DISPLAY names no server but WAYLAND_DISPLAY a live
#                           weston: the window opens there, nothing on stderr
#   no_wayland_plugin       Wayland only, Qt's wayland plugin not installed:
#                           one line naming the plugin and qt6-wayland
#   wayland_unreachable     QT_QPA_PLATFORM=wayland and no compositor behind
#                           WAYLAND_DISPLAY: one line naming that socket
#   display_option          DISPLAY=:96 but "-display :97" on the command
#                           line, neither there: one line naming :97
#   display_option_alone    only "-display :97": one line naming :97
#   x_server_dies           the X server goes away under the running program:
#                           one Spanish line, exit 1, no core, no Qt English
#   wayland_compositor_dies the same with the Wayland compositor (weston)
#   runtime_dir_missing     XDG_RUNTIME_DIR=/nonexistent/run on a working X
#                           display: the window opens, and what Qt says of
#                           the folder comes out as Qt prints it, with no
#                           empty ": " category in front
#   offscreen, minimal      platforms that take no size hints: no warning
#                           printed once per step of the animation
#   platform_option         no display at all, and "--platform offscreen" on
#                           the command line, with the two dashes Qt takes
#                           as well as one: the program runs there
#
# Usage: startup_test.sh CASE BINARY   (runtime_dir_missing inside run-on-x.sh)
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

case_name=$1 binary=$2
TEST_NAME=startup.$case_name

# A display number with no server behind it.
free_display() {
    local n=$1
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

# One failed start: status 1, exactly one line on stderr, the program's own,
# with nothing of Qt's English in it. Sets line to that line.
expect_one_line_failure() {
    wait_for_exit
    local lines
    lines=$(wc -l <"$work/app.stderr")
    [ "$exit_status" -eq 1 ] || fail "exit status $exit_status, expected 1 (stderr: $(cat "$work/app.stderr"))"
    [ "$lines" -eq 1 ] || fail "$lines lines on stderr, expected one"
    [ ! -s "$work/app.stdout" ] || fail "wrote to stdout: $(cat "$work/app.stdout")"
    line=$(cat "$work/app.stderr")
    case $line in
        quembar-tarvolin:*) ;;
        *) fail "the line is not the program's own: $line" ;;
    esac
    if grep -qiE 'qt\.qpa|This application failed|Reinstalling|Available platform plugins|Could not (find|load)|connection broke|Did the|abort' <<<"$line"; then
        fail "the line passes on Qt's English: $line"
    fi
    note "stderr: $line"
}
names() {
    grep -qF -- "$1" <<<"$line" || fail "the message does not name $2 ($1): $line"
}

# The programs's stderr without the session bus's own complaint, which comes
# from dbus-run-session, not from the program.
stderr_lines() { grep -v 'dbus-daemon\[' "$work/app.stderr" || true; }

case $case_name in
    stale_display_fallback)
        start_weston native
        stale=$(free_display 96)
        start_app "$binary" -u QT_QPA_PLATFORM DISPLAY="$stale"
        _on_weston() {
            app_running || fail "the program gave up: $(cat "$work/app.stderr")"
            weston_scene | grep -qF "top-level window '$MAIN_TITLE'"
        }
        wait_until "the window on weston" _on_weston
        note "DISPLAY=$stale had no server; the window opened on Wayland"
        [ -z "$(stderr_lines)" ] || fail "stderr: $(cat "$work/app.stderr")"
        ;;
    no_wayland_plugin)
        start_weston native
        # Qt finds its plugins where qt.conf beside the program says: a copy
        # of the program sees a plugin folder without the wayland platforms.
        qtplugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
            echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
        [ -d "$qtplugins/platforms" ] || skip "no Qt platform plugins in $qtplugins"
        mkdir -p "$work/bin" "$work/plugins/platforms"
        cp "$binary" "$work/bin/quembar-tarvolin"
        printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
        for d in "$qtplugins"/*; do
            [ "$(basename "$d")" = platforms ] || ln -s "$d" "$work/plugins/"
        done
        for p in "$qtplugins"/platforms/*; do
            case $(basename "$p") in
                libqwayland*) ;;
                *) ln -s "$p" "$work/plugins/platforms/" ;;
            esac
        done
        start_app "$work/bin/quembar-tarvolin" -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH \
            -u QT_QPA_PLATFORM_PLUGIN_PATH -u DISPLAY
        expect_one_line_failure
        names wayland "the missing plugin"
        names qt6-wayland "the Debian package that brings it"
        ;;
    wayland_unreachable)
        socket=quembar-no-compositor-$$
        start_app "$binary" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$(free_display 96)"
        expect_one_line_failure
        names "$socket" "the Wayland socket"
        ;;
    display_option)
        other=$(free_display 96)
        asked=$(free_display 97)
        [ "$other" != "$asked" ] || asked=$(free_display $((${other#:} + 1)))
        start_app "$binary" -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$other" -- -display "$asked"
        expect_one_line_failure
        names "$asked" "the display given with -display"
        ! grep -qF "«$other»" <<<"$line" || fail "the message names DISPLAY ($other), not the display asked for"
        ;;
    display_option_alone)
        asked=$(free_display 97)
        start_app "$binary" -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY -- -display "$asked"
        expect_one_line_failure
        names "$asked" "the display given with -display"
        ;;
    x_server_dies)
        need Xvfb
        # -noreset: without it the server resets when its last client
        # leaves, and drops every client that came meanwhile. The poll for
        # the window below is such a client, and under load it may come and
        # go just as the program connects: the program was hung up on and
        # said it could not open the display.
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$work/xdisplay" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        pids+=("$xvfb_pid")
        wait_until "Xvfb" _file_has "$work/xdisplay" '[0-9]'
        DISPLAY=":$(cat "$work/xdisplay")"
        export DISPLAY
        start_app "$binary" -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY
        _window() { app_running || fail "the program ended early"; _x_window "$MAIN_TITLE" >/dev/null; }
        wait_until "the window" _window
        kill -9 "$xvfb_pid"
        expect_one_line_failure
        ;;
    wayland_compositor_dies)
        start_weston native
        start_app "$binary" -u DISPLAY QT_QPA_PLATFORM=wayland
        _on_weston() {
            app_running || fail "the program gave up: $(cat "$work/app.stderr")"
            weston_scene | grep -qF "top-level window '$MAIN_TITLE'"
        }
        wait_until "the window on weston" _on_weston
        kill -9 "$comp_pid"
        expect_one_line_failure
        names "$WAYLAND_DISPLAY" "the Wayland socket"
        ;;
    runtime_dir_missing)
        # Not start_app, which gives the program a runtime folder of its own.
        program=$(realpath "$binary")
        (cd "$work" && ulimit -c 0 &&
            exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nonexistent/run LC_ALL=C.UTF-8 \
                "$program" >"$work/app.stdout" 2>"$work/app.stderr" </dev/null) &
        app_pid=$!
        app_started
        _window() { app_running || fail "the program ended: $(cat "$work/app.stderr")"; _x_window "$MAIN_TITLE" >/dev/null; }
        wait_until "the window" _window
        held=$(stderr_lines)
        note "stderr: $held"
        # Qt 6.4 warns of the folder at start, in words of its own, where
        # Qt 6.8 says nothing until something asks for it: whatever Qt says
        # of it comes out whole, and nothing with an empty category.
        if grep -q 'runtime' <<<"$held"; then
            grep -q '/nonexistent/run' <<<"$held" ||
                fail "Qt's warning about the runtime folder lost the folder's name: $held"
        fi
        ! grep -q '^: ' <<<"$held" || fail "a held message came out with an empty category in front: $held"
        ;;
    offscreen | minimal | platform_option)
        if [ "$case_name" = platform_option ]; then
            start_app "$binary" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -- --platform offscreen
        else
            start_app "$binary" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$case_name"
        fi
        # The animation is over once the program has gone quiet.
        # A program that ends between two readings has no figures to
        # compare: it is not quiet, and the next poll finds it gone.
        _quiet() {
            app_running || fail "the program ended: $(cat "$work/app.stderr")"
            local s0 s1
            read -r _ s0 < <(_cpu_and_switches) && [ -n "$s0" ] || return 1
            sleep 0.5 # a measuring window, not a wait for a state
            read -r _ s1 < <(_cpu_and_switches) && [ -n "$s1" ] || return 1
            [ $((s1 - s0)) -le $((IDLE_SWITCHES / 4)) ]
        }
        wait_until "the animation to end on $case_name" _quiet
        app_running || fail "the program ended: $(cat "$work/app.stderr")"
        hints=$(grep -c propagateSizeHints "$work/app.stderr" || true)
        note "$hints lines about propagateSizeHints"
        [ "$hints" -le 1 ] || fail "$hints times \"$(grep -m1 propagateSizeHints "$work/app.stderr")\": once a step"
        ;;
    *)
        echo "unknown case: $case_name" >&2
        exit 2
        ;;
esac
