#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program on several monitors, under one X11 window manager, as a person
# with them sees it: the window opens on the monitor a new window belongs on
# (the primary one; the pointer's under i3, which puts a new window there),
# unrolls there, and ends wholly on it, centred (up to the rounding each step
# carries), at its working height; moved to a monitor of another scale, it is
# drawn there whole at that monitor's scale.
#
# Usage: monitors_test.sh WM ARRANGEMENT BINARY
#   WM: openbox, kwin, xfwm4, i3 (x11_wms.sh), or mutter or kwin-wayland
#   (through their XWayland, on virtual monitors of their own)
#   ARRANGEMENT: one of the cases below; a monitor is NAME:WxH+X+Y, and a
#   name that starts with * is the primary.
# Run inside dbus-run-session: several window managers want a session bus.
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=x11_wms.sh
. "$here/x11_wms.sh"

wm=$1 arrangement=$2 binary=$3
TEST_NAME="monitors.$wm.$arrangement"
compositor=x11 x_mode=x11
need Xvfb xrandr xdotool xwininfo
# pointer: where the pointer is as the program starts; moves: the monitor it
# is moved to afterwards; scales: QT_SCREEN_SCALE_FACTORS.
pointer="" moves="" scales=""
case $arrangement in
    small-left) monitors="A:1280x1024+0+0 *P:1920x1080+1280+0" ;;
    above) monitors="A:1920x1080+0+0 *P:1920x1080+0+1080" ;;
    small-4k) monitors="A:1366x768+0+0 *P:3840x2160+1366+0" ;;
    portrait) monitors="A:1080x1920+0+0 *P:1920x1080+1080+0" ;;
    tiny) monitors="A:320x240+0+0 *P:1920x1080+320+0" ;;
    three) monitors="A:1280x1024+0+0 *P:1920x1080+1280+0 C:1024x768+3200+0" ;;
    pointer) monitors="*P:1920x1080+0+0 A:1920x1080+1920+0" pointer=A ;;
    scale-up) monitors="*P:1920x1080+0+0 B:1920x1080+1920+0" scales="P=1;B=2" moves=B ;;
    scale-down) monitors="*P:1920x1080+0+0 B:1920x1080+1920+0" scales="P=2;B=1" moves=B ;;
    *) fail "unknown arrangement $arrangement" ;;
esac
# KWin on Wayland: its virtual outputs are all of one size, laid out through
# its output management (kwin_outputs.py), each LETTER=INDEX:SETTINGS. A
# smaller monitor is one of a larger scale, a portrait one is turned. KWin 5
# gives X clients each output's logical size and scales them itself on the
# others; KWin 6 draws X clients at the largest scale, so XWayland's outputs
# are that many pixels: the monitors judged are those XWayland tells.
if [ "$wm" = kwin-wayland ]; then
    kwin_size=1920x1080
    case $arrangement in
        small-left) kwin_layout="A=0:scale=1.5 P=1:x=1280,y=0,primary" ;;
        small-4k) kwin_size=3840x2160 kwin_layout="A=0:scale=2.8125 P=1:x=1365,y=0,primary" ;;
        above) kwin_layout="A=0 P=1:x=0,y=1080,primary" ;;
        portrait) kwin_layout="A=0:transform=1 P=1:x=1080,y=0,primary" ;;
        tiny) kwin_layout="A=0:scale=3 P=1:x=640,y=0,primary" ;;
        three) kwin_layout="A=0:scale=1.5 P=1:x=1280,y=0,primary C=2:x=3200,y=0,scale=1.875" ;;
        pointer) kwin_layout="P=0:primary A=1" ;;
        scale-up) kwin_layout="P=0:primary B=1:scale=2" ;;
        scale-down) kwin_layout="P=0:primary,scale=2 B=1:x=960,y=0" ;;
        *) fail "no layout of KWin's outputs for $arrangement" ;;
    esac
    # The compositor scales X clients itself: nothing for Qt to be told.
    scales=""
fi

# geometry_of NAME: "W H X Y" of a monitor of the arrangement.
geometry_of() {
    local m
    for m in $monitors; do
        [ "${m%%:*}" = "$1" ] || [ "${m%%:*}" = "*$1" ] || continue
        echo "${m#*:}" | tr 'x+' '  '
        return 0
    done
    fail "no monitor $1"
}
if [ "$wm" = mutter ]; then
    # mutter's own virtual monitors, laid out through its DisplayConfig, and
    # its XWayland, which tells the program its outputs.
    [ -z "$scales" ] || skip "mutter through XWayland scales no X client of its own here"
    MUTTER_MONITORS=$(for m in $monitors; do g=${m#*:}; echo "${g%%+*}"; done | tr '\n' ' ')
    export MUTTER_MONITORS
    start_mutter xwayland
    mutter_tool layout $(for m in $monitors; do
        n=${m%%:*} g=${m#*:}
        case $n in '*'*) printf '*' ;; esac
        echo "$g"
    done) || fail "mutter did not take the layout"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    _laid_out() { [ "$(xrandr --listmonitors 2>/dev/null | grep -c '^ [0-9]')" -eq "$(echo $monitors | wc -w)" ]; }
    wait_until "XWayland to show mutter's monitors" _laid_out
    note "mutter's monitors: $(xrandr --listmonitors | tr '\n' ' ')"
elif [ "$wm" = kwin-wayland ]; then
    screen_w=${kwin_size%x*} screen_h=${kwin_size#*x}
    start_kwin_wayland "$(echo $kwin_layout | wc -w)"
    compositor=kwin-wayland x_mode=xwayland
    trap 'stop_wm; cleanup' EXIT INT TERM
    layout=() primary_index=""
    for l in $kwin_layout; do
        letter=${l%%=*} rest=${l#*=}
        index=${rest%%:*} settings=""
        [ "$rest" = "$index" ] || settings=${rest#*:}
        [ "$letter" = P ] && primary_index=$index
        layout+=("Virtual-$index:$settings")
    done
    kwin_tool() {
        WAYLAND_DISPLAY=wl-quembar XDG_RUNTIME_DIR=$kwin_runtime timeout 30 "$PY" "$here/kwin_outputs.py" "$@"
    }
    told=$(kwin_tool "${layout[@]}") || fail "KWin did not take the layout"
    note "KWin's outputs (name, x, y, mode, scale, turn): $(tr '\n' ';' <<<"$told")"
    # XWayland's monitors, named Virtual-N (KWin 6) or XWAYLANDN (KWin 5):
    # the layout is taken once the primary is P's and two looks agree.
    _kwin_laid_out() {
        local now
        now=$(xrandr --listmonitors 2>/dev/null | tail -n +2)
        if [ "$(wc -l <<<"$now")" -ne "${#layout[@]}" ] ||
            ! grep -Eq "^ *[0-9]+: \+\*[A-Za-z-]*$primary_index " <<<"$now"; then
            _laid_last=""
            return 1
        fi
        [ "$now" = "$_laid_last" ] && return 0
        _laid_last=$now
        return 1
    }
    _laid_last=""
    wait_until "XWayland to show KWin's layout" _kwin_laid_out
    monitors=""
    while read -r _ name geometry _; do
        index=${name##*[!0-9]} star=""
        [ "$index" = "$primary_index" ] && star='*'
        for l in $kwin_layout; do
            rest=${l#*=}
            [ "${rest%%:*}" = "$index" ] && monitors="$monitors $star${l%%=*}:$(sed 's|/[0-9-]*||g' <<<"$geometry")"
        done
    done < <(xrandr --listmonitors | tail -n +2)
    note "XWayland's monitors: $monitors"
else
# One X screen, its monitors made with RandR, and kept so (-noreset: the
# server would reset, and lose them, as its last client left).
width=0 height=0
for m in $monitors; do
    g=${m#*:}
    read -r w h x y < <(echo "$g" | tr 'x+' '  ')
    [ $((x + w)) -gt "$width" ] && width=$((x + w))
    [ $((y + h)) -gt "$height" ] && height=$((y + h))
done
start_xvfb "$width" "$height"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
for m in $monitors; do
    name=${m%%:*} g=${m#*:}
    read -r w h x y < <(echo "$g" | tr 'x+' '  ')
    # Xvfb's one output goes with the primary monitor, as a desktop's primary
    # output would: a window manager that knows outputs rather than monitors
    # (xfwm4) takes it for its monitor. Qt would take an output of no monitor
    # for a screen of its own, as large as the whole X screen.
    output=none
    case $name in '*'*) output=screen ;; esac
    xrandr --setmonitor "$name" "$w/$((w / 4))x$h/$((h / 4))+$x+$y" "$output" >/dev/null ||
        fail "xrandr could not make the monitor $m"
done
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-update-activation-environment >/dev/null; then
    dbus-update-activation-environment DISPLAY QT_QPA_PLATFORM >/dev/null 2>&1 || true
fi
start_wm "$wm"
trap 'stop_wm; cleanup' EXIT INT TERM
fi

# The monitor the window belongs on as it opens. The pointer is on the
# primary, but where the arrangement puts it elsewhere: i3 puts a new window
# on the monitor with the pointer, the others on the primary, where the
# program opens it.
expected=P
read -r w h x y < <(geometry_of "${pointer:-P}")
xdotool mousemove $((x + w / 2)) $((y + h / 2))
[ "$wm" = i3 ] && [ -n "$pointer" ] && expected=$pointer

envs=()
[ -n "$scales" ] && envs=(QT_SCREEN_SCALE_FACTORS="$scales")
start_app "$binary" ${envs[@]+"${envs[@]}"}
main_up

# judge MONITOR SCALE [placed]: the window ends wholly on the monitor,
# centred on it up to the rounding of its steps (or where it was put, with
# placed), its client area as wide as the design and at least as tall as its
# controls need, at that scale.
judge() {
    local name=$1 scale=$2 placed=${3:-} w h x y frame ox oy ow oh cx cy cw ch
    read -r w h x y < <(geometry_of "$name")
    wait_until_still "the window to rest on $name" outer _outer
    read -r frame ox oy ow oh <<<"$outer"
    read -r cx cy cw ch < <(x_geometry "$main")
    local el er et eb
    if [ "$ow" -eq "$cw" ] && [ "$oh" -eq "$ch" ] &&
        read -r el er et eb < <("$PY" "$here/xclient.py" extents "$main" 2>/dev/null); then
        # No frame window larger than the client, yet extents told: the
        # window manager draws the frame as its compositor (KWin 6 on
        # Wayland, in a frame window of the client's size or none).
        ox=$((ox - el)) oy=$((oy - et)) ow=$((ow + el + er)) oh=$((oh + et + eb))
    fi
    note "outer ${ow}x${oh}+$ox+$oy, client ${cw}x${ch}+$cx+$cy; monitor $name ${w}x${h}+$x+$y"
    [ "$ox" -ge "$x" ] && [ "$oy" -ge "$y" ] && [ $((ox + ow)) -le $((x + w)) ] &&
        [ $((oy + oh)) -le $((y + h)) ] ||
        fail "the window ${ow}x${oh}+$ox+$oy is not wholly on the monitor $name ${w}x${h}+$x+$y"
    local px wanted_w least
    px=$(awk -v t="${DESIGN[twips_per_pixel]}" -v s="$scale" 'BEGIN { print t / s }')
    wanted_w=$(awk -v c="${DESIGN[client.width]}" -v p="$px" 'BEGIN { printf "%d", c / p + 0.5 }')
    [ "$cw" -eq "$wanted_w" ] || fail "the client area is $cw px wide at a scale of $scale, not $wanted_w"
    least=$(awk -v s="${DESIGN[unroll.stop]}" -v p="$px" \
        'BEGIN { q = s / p; printf "%d", (q == int(q)) ? q : int(q) + 1 }')
    [ "$oh" -ge "$least" ] || fail "the window ends $oh px tall, short of its working height $least"
    [ -z "$placed" ] || return 0
    # Centred: the carried rounding is half a pixel a step, some 36 steps.
    local dx dy
    dx=$(((2 * ox + ow) - (2 * x + w))) dy=$(((2 * oy + oh) - (2 * y + h)))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 40 ] ||
        fail "the window is off the centre of $name by $((dx / 2)), $((dy / 2)) px"
}

# scale_of MONITOR: its QT_SCREEN_SCALE_FACTORS, 1 where none is given.
scale_of() {
    local s
    s=$(echo "$scales" | tr ';' '\n' | sed -n "s/^$1=//p" | head -n 1)
    echo "${s:-1}"
}
judge "$expected" "$(scale_of "$expected")"
note "opened on $expected, whole, centred, unrolled"
if [ -n "$moves" ]; then
    read -r w h x y < <(geometry_of "$moves")
    # Moved as a person would drag it, by the window manager.
    xdotool windowmove "$main" $((x + 100)) $((y + 100))
    if [ "$wm" = kwin-wayland ]; then
        # KWin scales the window itself, so the program sees no other scale:
        # it stays where it was put, whole, as it was.
        judge "$moves" 1 placed
    else
        judge "$moves" "$(scale_of "$moves")"
    fi
    note "moved to $moves: whole at its scale"
fi
expect_idle "at rest"
