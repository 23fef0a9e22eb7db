# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# shellcheck shell=bash
# Helpers for running quembar-tarvolin on real desktops and looking at it from
# outside: headless weston, sway and mutter (native Wayland and XWayland), and
# Xvfb with openbox (tests/run-on-x.sh). Sourced by the scripts beside it.
#
# A compositor that cannot start on this machine makes the test SKIPPED (exit
# 77), never passed. Every wait is a poll with a deadline (tests/poll.sh).

set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The system's python, which has python3-xlib and python3-gi.
readonly PY=/usr/bin/python3
# shellcheck source=../design.sh
. "$here/../design.sh"
readonly MAIN_TITLE=${DESIGN[text.title]}
readonly BOX_TITLE=${DESIGN[text.application]}
readonly WAIT_SECONDS=${QUEMBAR_DESKTOP_WAIT:-30}
readonly OUTPUT_W=1280 OUTPUT_H=800
# "Calcular" in the client area at scale 1: x y width height.
read -r BUTTON_X BUTTON_Y BUTTON_W BUTTON_H < <(design_client_rect cmdcalcular)
readonly BUTTON_X BUTTON_Y BUTTON_W BUTTON_H
# An idle program: at most this many context switches (all threads) and
# clock ticks of CPU in IDLE_SECONDS. The line edit's blinking cursor costs a
# few wakeups a second (some tens on Wayland, where each blink is a commit
# and a frame callback); a 1 ms timer costs a thousand.
readonly IDLE_SECONDS=2 IDLE_SWITCHES=200 IDLE_TICKS=10

note() { echo "desktops: $*"; }
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${work:-}" ]; then
        local f
        for f in "$work"/*.log "$work/app.stderr"; do
            [ -s "$f" ] || continue
            echo "--- $(basename "$f") (last lines) ---" >&2
            tail -n 15 "$f" >&2
        done
        keep_shots
    fi
    exit 1
}
skip() {
    echo "desktops: SKIPPED: $*"
    exit 77
}
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/install-deps.sh installs it)"
    done
}

# shellcheck source=../poll.sh
. "$here/../poll.sh"
# shellcheck source=../x11.sh
. "$here/../x11.sh"

# --- the test's own folder, and cleaning up ------------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-desktops.XXXXXX")
chmod 755 "$work"
mkdir -m 700 "$work/app-runtime"
# The services the test's session bus starts, the accessibility bus above
# all, name their sockets after the runtime folder, or ~/.cache where none is
# set, and the display where they know it: started before DISPLAY, or for a
# native Wayland program, every test's accessibility bus would listen on
# ~/.cache/at-spi/bus, the program of one could reach another's, and that
# one's end would take the socket away: the program then stands still at its
# start until D-Bus gives up on the registry (25 s). A folder of the test's
# own keeps them apart.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-update-activation-environment >/dev/null; then
    mkdir -m 700 "$work/session-runtime"
    dbus-update-activation-environment XDG_RUNTIME_DIR="$work/session-runtime" >/dev/null 2>&1 ||
        fail "could not give the session bus a runtime folder of the test's own"
fi
pids=()
app_pid=""
cleanup() {
    local i
    if app_running; then kill "$app_pid" 2>/dev/null || true; fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Screenshots are kept where QUEMBAR_DESKTOP_SHOTS points, for a person to look at.
keep_shots() {
    [ -n "${QUEMBAR_DESKTOP_SHOTS:-}" ] || return 0
    mkdir -p "$QUEMBAR_DESKTOP_SHOTS"
    local f
    for f in "$work"/*.png; do
        [ -e "$f" ] && cp "$f" "$QUEMBAR_DESKTOP_SHOTS/${TEST_NAME:-desktops}-$(basename "$f")"
    done
    return 0
}

# Compositors that refuse root (sway) run as nobody; their runtime folder is
# theirs. As root, the program reaches their sockets all the same.
if [ "$(id -u)" -eq 0 ]; then
    as_compositor_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    comp_owner=65534:65534
else
    as_compositor_user=()
    comp_owner=$(id -u):$(id -g)
fi
comp_runtime=$work/comp-runtime
mkdir -m 700 "$comp_runtime"
chown "$comp_owner" "$comp_runtime"

# --- compositors -------------------------------------------------------------------
# start_COMPOSITOR native|xwayland: starts it headless with one 1280x800
# output and sets WAYLAND_DISPLAY (an absolute path) and, with XWayland,
# DISPLAY (and XAUTHORITY where needed) for the program.

compositor=""
x_mode=""

_file_has() { [ -s "$1" ] && grep -q "$2" "$1"; }
_is_socket() { [ -S "$1" ]; }
_alive() { kill -0 "$1" 2>/dev/null; }
_comp_up() {
    _alive "$comp_pid" || skip "$compositor could not start here: $(tail -n 3 "$work/$compositor.log" | tr '\n' ' ')"
    "$@"
}

# _comp_serving PID WHAT SAYS READY...: the compositor PID, just started with
# its socket wl-quembar in comp_runtime and its log in $work, becomes the
# Wayland display; waits for it to be WHAT (READY... holds) and, with
# XWayland, for its log to say SAYS and the X display, which becomes DISPLAY.
# The caller still waits for that X server to answer.
_comp_serving() {
    comp_pid=$1
    local what=$2 says=$3 log="$work/$compositor.log"
    shift 3
    pids+=("$comp_pid")
    export WAYLAND_DISPLAY=$comp_runtime/wl-quembar
    wait_until "$what" _comp_up "$@"
    [ "$x_mode" = xwayland ] || return 0
    wait_until "$compositor's XWayland display" _comp_up _file_has "$log" "$says"
    DISPLAY=$(sed -n "s/.*$says \(:[0-9]*\).*/\1/p" "$log" | head -n1)
    export DISPLAY
}

start_weston() {
    need weston weston-debug weston-screenshooter
    compositor=weston x_mode=$1
    local extra=()
    [ "$x_mode" = xwayland ] && extra=(--xwayland) && need Xwayland
    # --use-pixman: the headless backend renders nothing without it, and
    # then takes no screenshots. --debug: the screenshooter and the scene
    # graph need weston's debug protocol.
    XDG_RUNTIME_DIR=$comp_runtime weston --backend=headless-backend.so --use-pixman \
        --width=$OUTPUT_W --height=$OUTPUT_H --socket=wl-quembar --idle-time=0 --debug \
        "${extra[@]}" --log="$work/weston.log" >"$work/weston.out.log" 2>&1 &
    # Ready once the shell has put its background on the output.
    _comp_serving $! "weston to be ready" 'xserver listening on display' _weston_ready
    if [ "$x_mode" = xwayland ]; then
        # Weston starts Xwayland on the first X connection.
        wait_until "weston's XWayland" _comp_up _x_ready
    fi
}
_weston_ready() { weston_scene | grep -q 'background for output'; }
weston_scene() { WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 5 weston-debug scene-graph 2>/dev/null; }

# start_sway MODE [OUTPUT...]: each OUTPUT is a line of sway's output
# settings for one more headless output, HEADLESS-2 on.
start_sway() {
    need sway swaymsg grim wtype
    compositor=sway x_mode=$1
    shift
    local xw=disable n=1 more
    [ "$x_mode" = xwayland ] && xw=force && need Xwayland
    cat >"$work/sway.config" <<EOF
output HEADLESS-1 resolution ${OUTPUT_W}x${OUTPUT_H} position 0 0
xwayland $xw
EOF
    for more in "$@"; do
        n=$((n + 1))
        echo "output HEADLESS-$n $more" >>"$work/sway.config"
    done
    chmod 644 "$work/sway.config"
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$comp_runtime" XDG_RUNTIME_DIR="$comp_runtime" \
        WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$n WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        LANG=C.UTF-8 "${as_compositor_user[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
    comp_pid=$!
    pids+=("$comp_pid")
    wait_until "sway's IPC socket" _comp_up _sway_socket
    wait_until "sway's output" _comp_up _sway_output
    WAYLAND_DISPLAY=$(cd "$comp_runtime" && ls wayland-* | grep -v lock | head -n1)
    export WAYLAND_DISPLAY=$comp_runtime/$WAYLAND_DISPLAY
    if [ "$x_mode" = xwayland ]; then
        # Sway's own environment holds the display it gave XWayland.
        swaymsg -q exec "echo \$DISPLAY > $comp_runtime/display"
        wait_until "sway to tell its X display" _comp_up _file_has "$comp_runtime/display" ':'
        DISPLAY=$(cat "$comp_runtime/display")
        export DISPLAY
        # XWayland runs as the compositor's user and lets in no one else.
        if [ "$(id -u)" -eq 0 ]; then
            # (sway splits a command at ";", so the steps go in a script,
            # and a copy of the client, as the clone may lie under a folder
            # of mode 700 that nobody cannot read, such as /root)
            install -m 644 "$here/xclient.py" "$work/xclient.py"
            install -m 644 "$here/../python/xserver.py" "$work/xserver.py"
            printf '%s\n' "$PY $work/xclient.py allow root >$comp_runtime/allow.log 2>&1" \
                "echo \$? >$comp_runtime/allowed" >"$comp_runtime/allow.sh"
            swaymsg -q exec "sh $comp_runtime/allow.sh"
            wait_until "XWayland to let root in" _comp_up _file_has "$comp_runtime/allowed" 0
        fi
        wait_until "sway's XWayland" _comp_up _x_ready
    fi
}
_sway_socket() {
    SWAYSOCK=$(ls "$comp_runtime"/sway-ipc.*.sock 2>/dev/null | head -n1)
    [ -n "$SWAYSOCK" ] && export SWAYSOCK
}
_sway_output() { swaymsg -t get_outputs 2>/dev/null | grep -q '"HEADLESS-1"'; }

# mutter needs a session bus: the caller runs inside dbus-run-session. Its
# screen is read through its ScreenCast API, which needs PipeWire.
start_mutter() {
    need mutter pipewire wireplumber gst-launch-1.0 gdbus
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "start_mutter needs a session bus (dbus-run-session)"
    compositor=mutter x_mode=$1
    local extra=(--no-x11)
    [ "$x_mode" = xwayland ] && extra=() && need Xwayland
    export XDG_RUNTIME_DIR_COMP=$comp_runtime
    XDG_RUNTIME_DIR=$comp_runtime HOME=$comp_runtime pipewire >"$work/pipewire.log" 2>&1 &
    pids+=($!)
    # WirePlumber gives up at once ("Failed to connect to PipeWire") when it
    # comes before PipeWire's socket, as it may under load; then no
    # screencast ever gets a frame.
    wait_until "PipeWire's socket" _is_socket "$comp_runtime/pipewire-0"
    XDG_RUNTIME_DIR=$comp_runtime HOME=$comp_runtime wireplumber >"$work/wireplumber.log" 2>&1 &
    pids+=($!)
    # MUTTER_MONITORS: the sizes of its virtual monitors, "WxH WxH ...".
    local monitor monitors=()
    for monitor in ${MUTTER_MONITORS:-${OUTPUT_W}x${OUTPUT_H}}; do
        monitors+=(--virtual-monitor "$monitor")
    done
    XDG_RUNTIME_DIR=$comp_runtime HOME=$comp_runtime mutter --headless --wayland "${extra[@]}" \
        --wayland-display=wl-quembar "${monitors[@]}" \
        >"$work/mutter.log" 2>&1 &
    _comp_serving $! "mutter's monitor" 'Using public X11 display' _mutter_ready
    if [ "$x_mode" = xwayland ]; then
        XAUTHORITY=$(ls "$comp_runtime"/.mutter-Xwaylandauth.* | head -n1)
        export XAUTHORITY
        wait_until "mutter's XWayland" _comp_up _x_ready
    fi
}
_mutter_ready() {
    [ -S "$comp_runtime/wl-quembar" ] &&
        gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
            --object-path /org/gnome/Mutter/DisplayConfig \
            --method org.gnome.Mutter.DisplayConfig.GetCurrentState 2>/dev/null |
        grep -q "$(echo "${MUTTER_MONITORS:-${OUTPUT_W}x${OUTPUT_H}}" | cut -d' ' -f1 | sed 's/x/, /')"
}
mutter_tool() { XDG_RUNTIME_DIR=$comp_runtime timeout 30 "$PY" "$here/mutter.py" "$@"; }

_x_ready() { xdpyinfo >/dev/null 2>&1; }

# --- the program ---------------------------------------------------------------------

# start_app BINARY [ENV...] [-- ARGS...]: the program on the compositor,
# through XWayland (its own choice where DISPLAY is set) or natively. ENV are
# env(1) options and assignments; ARGS go to the program.
start_app() {
    local binary
    binary=$(realpath "$1")
    shift
    local envs=() args=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+=("$1"); shift; done
    [ $# -gt 0 ] && shift && args=("$@")
    # app_limits: more of ulimit's options for the program (faults_test.sh).
    # shellcheck disable=SC2086
    (cd "$work" && ulimit -c 0 && { [ -z "${app_limits:-}" ] || ulimit ${app_limits}; } &&
        exec env "${envs[@]}" XDG_RUNTIME_DIR="$work/app-runtime" LC_ALL=C.UTF-8 \
            "$binary" "${args[@]}" >"$work/app.stdout" 2>"$work/app.stderr" </dev/null) &
    app_pid=$!
    app_started
}
_app_alive() {
    app_running || fail "the program ended early"
    "$@"
}

# The time the program and all its threads have used, and how often they
# have been woken: "ticks switches".
_cpu_and_switches() {
    local stat ticks=0 switches=0 t
    stat=$(cat "/proc/$app_pid/stat") || return 1
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    ticks=$((${12} + ${13}))
    for t in /proc/"$app_pid"/task/*/status; do
        switches=$((switches + $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$t" 2>/dev/null || echo 0)))
    done
    echo "$ticks $switches"
}
# expect_idle WHAT: over IDLE_SECONDS the program does next to nothing.
expect_idle() {
    local t0 s0 t1 s1
    read -r t0 s0 < <(_cpu_and_switches)
    sleep "$IDLE_SECONDS" # a measuring window, not a wait for a state
    read -r t1 s1 < <(_cpu_and_switches)
    note "$1: $((s1 - s0)) context switches and $((t1 - t0)) clock ticks in ${IDLE_SECONDS}s"
    [ $((s1 - s0)) -le "$IDLE_SWITCHES" ] ||
        fail "$1: $((s1 - s0)) context switches in ${IDLE_SECONDS}s (at most $IDLE_SWITCHES): a timer is still ticking"
    [ $((t1 - t0)) -le "$IDLE_TICKS" ] ||
        fail "$1: $((t1 - t0)) clock ticks of CPU in ${IDLE_SECONDS}s (at most $IDLE_TICKS)"
}

# --- looking at the screen ---------------------------------------------------------------

# screenshot NAME: the whole output as $work/NAME.png.
screenshot() {
    local out="$work/$1.png"
    rm -f "$out"
    case $compositor in
        weston)
            local d="$work/shot.d"
            rm -rf "$d" && mkdir "$d"
            (cd "$d" && WAYLAND_DISPLAY=$WAYLAND_DISPLAY timeout 10 weston-screenshooter >/dev/null 2>&1) ||
                fail "weston-screenshooter failed"
            mv "$d"/*.png "$out"
            ;;
        sway) timeout 10 grim "$out" || fail "grim failed" ;;
        mutter) mutter_tool shot "$out" >>"$work/screencast.log" 2>&1 || fail "mutter's screencast failed" ;;
        openbox | x11) import -window root "$out" ;;
        kwin-wayland)
            local rc=0
            "$PY" "$here/kwin_shot.py" "$out" >>"$work/kwin_shot.log" 2>&1 || rc=$?
            # KWin 6 drawing without OpenGL (headless, here) loads no
            # screenshot effect, and XWayland's root shows nothing: the
            # program's window, as the X server holds its pixels, is put
            # where the X server has it, on a ground the size of the screen.
            if [ "$rc" = 3 ] && [ -n "${main:-}" ]; then
                note "KWin offers no screenshot here: the window's own pixels in its place"
                local wx wy _w _h
                read -r wx wy _w _h < <(x_geometry "$main")
                import -window "$main" "$work/window.png" || fail "the window's pixels could not be read"
                convert -size "${screen_w}x${screen_h}" xc:black "$work/window.png" \
                    -geometry "+$wx+$wy" -composite "$out"
            elif [ "$rc" != 0 ]; then
                fail "KWin's screenshot failed"
            fi
            ;;
        *) fail "no way to take a screenshot on $compositor" ;;
    esac
}

# button_reference FILE: "Calcular" as the program draws it, cut from a
# picture of its client area whose origin is at X Y.
cut_button() { convert "$1" -crop "${BUTTON_W}x${BUTTON_H}+$(($2 + BUTTON_X))+$(($3 + BUTTON_Y))" +repage "$4"; }

# find_button SHOT REFERENCE: prints "x y" of the whole button in the picture
# (its top-left corner), or fails the poll.
find_button() { "$PY" "$here/find_picture.py" "$1" "$2"; }

# --- windows from outside ---------------------------------------------------------------------

# main_client: "x y width height" of the main window's client area on the
# output, where the compositor tells it; empty where it does not.
main_client() {
    case "$compositor/$x_mode" in
        sway/*) _sway_client "$MAIN_TITLE" ;;
        weston/native) _weston_client "$MAIN_TITLE" ;;
        */xwayland | openbox/* | x11/*) _x_client "$MAIN_TITLE" ;;
        *) echo "" ;;
    esac
}

# wait_until_still WHAT VAR COMMAND...: polls COMMAND, which fails while
# there is nothing to measure and otherwise leaves what it measured in the
# variable VAR, until that has not changed for one and a half seconds (the
# program itself pauses up to half a second while it waits for a frame).
# The program must keep running meanwhile.
wait_until_still() {
    local what=$1
    _still_var=$2
    shift 2
    _still_last="" _still_since=0
    wait_until "$what" _still "$@"
}
_still() {
    app_running || fail "the program ended while its window was opening"
    "$@" || return 1
    local now
    now=$(now_ms)
    if [ "${!_still_var}" != "$_still_last" ]; then
        _still_last=${!_still_var} _still_since=$now
        return 1
    fi
    # Longer than the program waits for a step the window manager may have
    # refused (kRefusalMs in ui/unroll.cpp), so that a step still on its way
    # is not taken for the end.
    [ $((now - _still_since)) -ge 3000 ]
}

# The window's con in sway's tree: "con_id x y width height" of its client.
_sway_con() {
    swaymsg -t get_tree | "$PY" -c '
import json, sys
want = sys.argv[1]
def walk(n):
    if n.get("name") == want and n.get("type") in ("con", "floating_con"):
        r, w = n["rect"], n["window_rect"]
        print(n["id"], r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
        sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1"
}
_sway_client() { _sway_con "$1" | cut -d' ' -f2-; }

# Weston's scene graph names each view's title; the client's opaque area is
# the window without the decorations Qt draws around it.
_weston_client() {
    weston_scene | "$PY" -c '
import re, sys
want = sys.argv[1]
text = sys.stdin.read()
for block in re.split(r"\n\s*View ", text):
    if ("'"'"'%s'"'"'" % want) in block:
        m = re.search(r"opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", block)
        if m:
            x0, y0, x1, y1 = map(int, m.groups())
            print(x0, y0, x1 - x0, y1 - y0)
        break' "$1"
}

# The viewable X window whose whole title is TITLE. X windows are looked up
# without --onlyvisible (rootless XWayland has no map state that xdotool
# trusts) and their map state asked of the X server.
_x_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The program's own windows, told by their class: mutter 48 draws an X11
# window's frame in a client of its own, mutter-x11-frames, whose window
# carries the program's title.
_x_ours() { xprop -id "$1" WM_CLASS 2>/dev/null | grep -q ', "quembar-tarvolin"$'; }
_x_window() {
    local id
    for id in $(x_windows_titled "$1"); do
        _x_ours "$id" && _x_viewable "$id" && { echo "$id"; return 0; }
    done
    return 1
}
# The program's main window on X once it is on view, as main; its outer
# geometry as outer ("frame x y width height": the top-level ancestor's).
_main_up() { app_running || fail "the program ended early"; main=$(_x_window "$MAIN_TITLE"); }
main_up() { wait_until "the main window" _main_up; }
_outer() {
    app_running || fail "the program ended while its window was on the screen"
    outer=$("$PY" "$here/xclient.py" toplevel "$main")
}
_x_client() {
    local id
    id=$(_x_window "$1") || return 0
    x_geometry "$id"
}

# --- closing and answering ------------------------------------------------------------------------

# close_main: asks the compositor to close the main window, as its close
# button does. Returns 1 where there is no way to do that from outside.
close_main() {
    case "$compositor/$x_mode" in
        sway/*)
            local con
            read -r con _ < <(_sway_con "$MAIN_TITLE")
            swaymsg -q "[con_id=$con] kill"
            ;;
        mutter/*) mutter_tool keys alt+F4 ;;
        */xwayland | openbox/* | x11/*) "$PY" "$here/xclient.py" close "$(_x_window "$MAIN_TITLE")" ;;
        *) return 1 ;;
    esac
}

# start_xvfb WIDTH HEIGHT: a private Xvfb with one screen of that size, as
# DISPLAY; -noreset, so that it keeps what was set on it (RandR's monitors,
# root properties) as its clients come and go.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    _display_told() { [ -s "$work/display" ]; }
    wait_until "Xvfb to start" _display_told
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}

# The farewell box is up: a second window with its title.
farewell_box_up() {
    case "$compositor/$x_mode" in
        sway/*) [ -n "$(_sway_con "$BOX_TITLE")" ] ;;
        weston/native) weston_scene | grep -q "top-level window '$BOX_TITLE' of" ;;
        */xwayland | openbox/* | x11/*) _x_window "$BOX_TITLE" >/dev/null ;;
        mutter/native)
            # Mutter lists no windows to outsiders; the program's own wire
            # (WAYLAND_DEBUG) shows it asking for a second titled window.
            # (libwayland 1.21 writes an object as xdg_toplevel@27, 1.23 as
            # xdg_toplevel#27.)
            grep -q "xdg_toplevel[@#][0-9]*\.set_title(\"$BOX_TITLE\")" "$work/app.stderr" ;;
    esac
}

# answer_with_return [X_WINDOW]: presses Return until the program has gone,
# with the pointer on X_WINDOW first where one is given (a focus that follows
# the pointer, as twm's, goes to it). The box has the keyboard once it is up;
# a key before that is lost, so Return is pressed again.
answer_with_return() {
    _answer_window=${1:-}
    wait_until "Return to end the program" _answered_by_return
}
# answer_with_return_within SECONDS [WINDOW]: the same, giving up quietly
# (status 1) after SECONDS.
answer_with_return_within() {
    _answer_window=${2:-}
    local until=$(($(now_ms) + $1 * 1000))
    while [ "$(now_ms)" -lt "$until" ]; do
        _answered_by_return && return 0
    done
    return 1
}
_answered_by_return() {
    app_running || return 0
    if [ -n "$_answer_window" ]; then
        local x y w h
        read -r x y w h < <(x_geometry "$_answer_window" 2>/dev/null) || return 1
        xdotool mousemove $((x + w / 2)) $((y + h / 2)) 2>/dev/null || true
    fi
    press_return
    sleep 0.3 # gives the box time to act on the key before the next one
    ! app_running
}

# press_return: the Return key, from the compositor's own keyboard.
# (mutter's RemoteDesktop keyboard reaches Wayland clients, but its keys do
# not get through to XWayland's; XTEST does.)
press_return() {
    case "$compositor/$x_mode" in
        sway/*)
            # The box is where the keys go: sway may leave the focus where it
            # was when the box comes up under load.
            local box
            box=$(_sway_con "$BOX_TITLE" | cut -d" " -f1)
            [ -n "$box" ] && swaymsg -q "[con_id=$box] focus" 2>/dev/null || true
            # A new virtual keyboard comes with each wtype; a key pressed the
            # moment it comes is lost by Qt at times, so it waits a little.
            wtype -s 200 -k Return
            ;;
        mutter/native) mutter_tool keys Return ;;
        *) xdotool key Return ;;
    esac
}
