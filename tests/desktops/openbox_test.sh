#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program under openbox in the setups a user may have.
#
#   iconic      an <iconic> rule starts the window minimised: while it is, the
#               program does nothing; restored, it still unrolls to its full
#               height and then rests
#   screen_640  a 640x480 screen: the frame's top never leaves the work area,
#               and the whole unrolled window ends on the screen
#   screen_320  a 320x240 screen, smaller than the window: the title bar and
#               its close button stay on the screen from the first map on
#   still_xsettings, still_gtk, still_kde
#               the desktop asks for no animation (XSETTINGS'
#               Gtk/EnableAnimations 0, GTK's settings.ini, KDE's
#               AnimationDurationFactor=0): the frame is mapped at the working
#               height, centred in the work area, and never changes after
#
# Usage (inside run-on-x.sh, with XVFB_SCREEN and QUEMBAR_OPENBOX_CONFIG as
# the case needs): openbox_test.sh CASE BINARY
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

case_name=$1 binary=$2
compositor=openbox x_mode=x11
TEST_NAME=openbox.$case_name
need xdotool xwininfo xprop

_frame_of() { xwininfo -id "$1" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }
# Outer geometry "x y w h" of the main window's frame.
_frame_geometry() { x_geometry "$(_frame_of "$main")"; }
# shellcheck disable=SC2034 # wait_until_still reads it by its name
_frame_measured() { frame_geometry=$(_frame_geometry); }

case $case_name in
    iconic)
        start_app "$binary"
        _iconic() {
            app_running || fail "the program ended early"
            local id
            for id in $(x_windows_titled "$MAIN_TITLE"); do
                xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && main=$id && return 0
            done
            return 1
        }
        wait_until "openbox to take the window on minimised" _iconic
        note "the window is minimised"
        expect_idle "while minimised"
        xdotool windowactivate "$main" 2>/dev/null || wmctrl -i -a "$main"
        wait_until "the window to be restored" _x_viewable "$main"
        wait_until_still "the window to stop growing" frame_geometry _frame_measured
        read -r _ _ _ oh < <(_frame_geometry)
        [ "$oh" -ge "$DESIGN_FINAL_OUTER_HEIGHT" ] ||
            fail "restored, the window stopped at an outer height of $oh px ($DESIGN_FINAL_OUTER_HEIGHT expected)"
        note "restored, it unrolled to $oh px"
        expect_idle "after the animation"
        ;;
    screen_640 | screen_320)
        read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
        coproc TRACE { exec "$PY" "$here/xclient.py" trace "$work/trace"; }
        pids+=("$TRACE_PID")
        IFS= read -r -t "$WAIT_SECONDS" _ <&"${TRACE[0]}" || fail "the X trace did not start"
        start_app "$binary"
        wait_until "the main window" _main_up
        wait_until_still "the window to stop growing" frame_geometry _frame_measured
        frame=$(_frame_of "$main")
        read -r ax ay aw ah < <("$PY" "$here/xclient.py" workarea)
        note "screen ${sw}x${sh}, work area ${aw}x${ah}+$ax+$ay, frame $(_frame_geometry)"
        screenshot final
        keep_shots
        # Every geometry openbox gave the frame from its first map on.
        bad=$(awk -v f="$frame" -v ay="$ay" -v ax="$ax" -v aw="$aw" -v sh="$sh" -v want=$case_name '
            $3 == f && $2 == "map" { mapped = 1; if (have) check(); next }
            $3 == f && ($2 == "configure" || $2 == "create") { x = $4; y = $5; w = $6; h = $7; have = 1; if (mapped) check() }
            function check() {
                if (y < ay) print "top at y=" y " above the work area (y=" ay ")"
                if (want == "screen_640" && y + h > sh) print "bottom at " y + h " below the screen (" sh ")"
                if (want == "screen_320" && x + w > ax + aw) print "close button off the right edge: frame " w "x" h "+" x "+" y
            }' "$work/trace" | sort -u | head -n 5)
        [ -z "$bad" ] || fail "${bad//$'\n'/; }"
        note "the frame stayed where its title bar can be reached"
        ;;
    still_xsettings | still_gtk | still_kde)
        config="$work/config"
        mkdir -p "$config/gtk-3.0"
        case $case_name in
            still_xsettings)
                coproc XSETTINGS { exec "$PY" "$here/xclient.py" xsettings Gtk/EnableAnimations=0 Gtk/CursorBlink=1; }
                pids+=("$XSETTINGS_PID")
                IFS= read -r -t "$WAIT_SECONDS" _ <&"${XSETTINGS[0]}" || fail "the XSETTINGS manager did not start"
                # What GTK follows over its file where a settings daemon runs.
                printf '[Settings]\ngtk-enable-animations=true\n' >"$config/gtk-3.0/settings.ini"
                ;;
            still_gtk) printf '[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=false\n' >"$config/gtk-3.0/settings.ini" ;;
            still_kde) printf '[General]\nColorScheme=BreezeLight\n\n[KDE]\nAnimationDurationFactor=0\n' >"$config/kdeglobals" ;;
        esac
        coproc TRACE { exec "$PY" "$here/xclient.py" trace "$work/trace"; }
        pids+=("$TRACE_PID")
        IFS= read -r -t "$WAIT_SECONDS" _ <&"${TRACE[0]}" || fail "the X trace did not start"
        start_app "$binary" XDG_CONFIG_HOME="$config" XDG_CONFIG_DIRS="$work/no-system-config"
        wait_until "the main window" _main_up
        wait_until_still "the window to be still" frame_geometry _frame_measured
        frame=$(_frame_of "$main")
        read -r _ ay _ ah < <("$PY" "$here/xclient.py" workarea)
        read -r _ fy _ fh < <(_frame_geometry)
        note "frame at $(_frame_geometry), work area height $ah"
        [ "$fh" -ge "$DESIGN_FINAL_OUTER_HEIGHT" ] ||
            fail "the window stands at an outer height of $fh px ($DESIGN_FINAL_OUTER_HEIGHT expected)"
        # Every height openbox gave the frame, from its first map on.
        heights=$(awk -v f="$frame" '
            $3 == f && $2 == "map" { mapped = 1; if (h) print h; next }
            $3 == f && ($2 == "configure" || $2 == "create") { h = $7; if (mapped) print h }' "$work/trace" | sort -un)
        [ "$heights" = "$fh" ] ||
            fail "the frame was shown at the heights ${heights//$'\n'/, } px, not at $fh alone: it unrolled"
        note "shown at $fh px from its first map on"
        off=$((2 * fy + fh - 2 * ay - ah))
        [ "${off#-}" -le 2 ] || fail "the frame's centre lies $((off / 2)) px off the work area's"
        screenshot final
        keep_shots
        expect_idle "at its working height"
        ;;
    *)
        echo "unknown case: $case_name" >&2
        exit 2
        ;;
esac
