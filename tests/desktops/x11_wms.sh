# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# shellcheck shell=bash
# How each X11 window manager starts headless on the X server DISPLAY names,
# with a home of its own under $work. Sourced by x11_wm_test.sh after lib.sh.
#
# start_wm WM: starts it, keeps its pid in pids and waits until it has taken
# the root window (xclient.py managed: twm sets no EWMH property to say so).
# A window manager the machine lacks makes the test SKIPPED.

start_wm() {
    local wm=$1 home="$work/home"
    mkdir -p "$home"
    local cmd=()
    case $wm in
        kwin)
            need kwin_x11
            # Without the Breeze decoration KWin draws no title bar at all:
            # Plasma 5's (Debian 12) or Plasma 6's (Debian 13).
            compgen -G "/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so" >/dev/null ||
                compgen -G "/usr/lib/*/qt6/plugins/org.kde.kdecoration3/org.kde.breeze.so" >/dev/null ||
                skip "kwin-style-breeze is not installed (tools/install-deps.sh installs it)"
            cmd=(kwin_x11 --replace)
            ;;
        i3)
            need i3
            # No bar, nothing but the defaults: i3 floats a window whose
            # minimum and maximum sizes are equal.
            printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' >"$home/i3.config"
            cmd=(i3 -c "$home/i3.config")
            ;;
        fluxbox)
            need fluxbox
            # fluxbox sets the background with fbsetbg, which opens an error
            # window where no setter is installed; no background is asked for.
            mkdir -p "$home/.fluxbox"
            printf '%s\n' 'background: none' >"$home/.fluxbox/overlay"
            printf '%s\n' "session.styleOverlay: $home/.fluxbox/overlay" >"$home/.fluxbox/init"
            cmd=(fluxbox -rc "$home/.fluxbox/init")
            ;;
        openbox) need openbox && cmd=(openbox --sm-disable) ;;
        fvwm) need fvwm && cmd=(fvwm) ;;
        awesome) need awesome && cmd=(awesome) ;;
        twm) need twm && cmd=(twm) ;;
        xfwm4) need xfwm4 && cmd=(xfwm4 --compositor=off) ;;
        icewm) need icewm && cmd=(icewm) ;;
        metacity) need metacity && cmd=(metacity --no-composite) ;;
        marco)
            need marco
            # marco aborts without the schemas mate-settings-daemon-common brings.
            [ -e /usr/share/glib-2.0/schemas/org.mate.peripherals-mouse.gschema.xml ] ||
                skip "mate-settings-daemon-common is not installed (tools/install-deps.sh installs it)"
            cmd=(marco --no-composite)
            ;;
        fake-*) cmd=("$PY" "$here/fake_wm.py" "${wm#fake-}") ;;
        *) fail "unknown window manager $wm" ;;
    esac
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$comp_runtime" "${cmd[@]}" >"$work/$wm.log" 2>&1 </dev/null) &
    wm_pid=$!
    pids+=("$wm_pid")
    _wm_managing() {
        kill -0 "$wm_pid" 2>/dev/null || skip "$wm could not start here: $(tail -n 3 "$work/$wm.log" | tr '\n' ' ')"
        "$PY" "$here/xclient.py" managed
    }
    wait_until "$wm to take the root window" _wm_managing
    # A manager that speaks EWMH says so once it is ready for windows.
    case $wm in
        twm) ;;
        *) wait_until "$wm to name its check window" _wm_checked ;;
    esac
}
_wm_checked() { "$PY" "$here/xclient.py" wmcheck; }

# start_kwin_wayland [OUTPUTS]: KWin on Wayland, headless, with its XWayland
# as the X server, on OUTPUTS virtual outputs of screen_w x screen_h side by
# side (one where not given); sets DISPLAY, keeps KWin's pid in wm_pid and
# its runtime folder in kwin_runtime. The binary carries the
# file capability cap_sys_resource, which a sandbox may refuse ("Operation
# not permitted"); a copy carries none, and starts.
start_kwin_wayland() {
    need kwin_wayland Xwayland
    local home="$work/home" copy="$work/kwin_wayland" runtime="$work/kwin-runtime" outputs=${1:-1}
    kwin_runtime=$runtime
    mkdir -p "$home"
    mkdir -m 700 "$runtime"
    cp "$(command -v kwin_wayland)" "$copy"
    # KWin starts this once its XWayland is up, with DISPLAY set.
    printf '#!/bin/sh
echo "$DISPLAY" >%s
' "$work/kwin-display" >"$work/tell-display.sh"
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$runtime" \
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$copy" --virtual --output-count "$outputs" --width "$screen_w" --height "$screen_h" \
        --xwayland --socket wl-quembar "sh $work/tell-display.sh" >"$work/kwin-wayland.log" 2>&1 </dev/null) &
    wm_pid=$!
    pids+=("$wm_pid")
    wait_until "KWin's XWayland display" _kwin_display
    DISPLAY=$(cat "$work/kwin-display")
    export DISPLAY
    wait_until "KWin to name its check window" _wm_checked
}
_kwin_display() {
    kill -0 "$wm_pid" 2>/dev/null || skip "kwin_wayland could not start here: $(tail -n 3 "$work/kwin-wayland.log" | tr '\n' ' ')"
    [ -s "$work/kwin-display" ]
}

# stop_wm: ends the window manager; fluxbox 1.3 may let SIGTERM pass, so it
# gets SIGKILL after a moment.
stop_wm() {
    [ -n "${wm_pid:-}" ] || return 0
    kill "$wm_pid" 2>/dev/null || true
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$wm_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$wm_pid" 2>/dev/null || true
}
