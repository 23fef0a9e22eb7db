# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Helpers for driving quembar-tarvolin from outside, the way a user does: X
# input through xdotool, the window manager through wmctrl, results through
# the clipboard. Sourced by the e2e scripts, which run inside run-on-x.sh, so
# DISPLAY is a private Xvfb with openbox on it.
#
# Every wait is a poll with a deadline: nothing here sleeps for a fixed time
# and then hopes the program has caught up.

set -euo pipefail

for tool in xdotool wmctrl xclip xwininfo xprop import convert; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "e2e: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
done

# shellcheck source=../design.sh
. "$(dirname "${BASH_SOURCE[0]}")/../design.sh"

readonly MAIN_TITLE=${DESIGN[text.title]}
readonly BOX_TITLE=${DESIGN[text.application]}
# The animation stops once the outer height reaches the stop height.
readonly FINAL_OUTER_HEIGHT=$DESIGN_FINAL_OUTER_HEIGHT
readonly WAIT_SECONDS=${QUEMBAR_E2E_WAIT:-20}

# Client-area geometry of the controls, in pixels: x y width height.
declare -A CONTROL=()
for _name in cmbcolor1 cmbcolor2 cmbcolor3 cmbtolerancia cmdcalcular txtO TxtKO TxtMO TxtTol; do
    CONTROL[$_name]=$(design_client_rect "$_name")
done
_colours=(${DESIGN[colours]}) _tolerances=(${DESIGN[tolerances]})
declare -A LIST_ROWS=([cmbcolor1]=${#_colours[@]} [cmbcolor2]=${#_colours[@]}
    [cmbcolor3]=${#_colours[@]} [cmbtolerancia]=${#_tolerances[@]})

# The centres of the four bands, and a point of the resistor's body between
# the third and the fourth, which a hidden fourth band uncovers.
BAND_X=()
read -r -a _bands <<<"${DESIGN[colour.bands]}"
for ((_band = 0; _band < ${#_bands[@]}; _band++)); do
    read -r _x _y _w _h < <(design_client_rect "franjas($_band)")
    BAND_X+=($((_x + _w / 2)))
    [ "$_band" = 2 ] && _body_from=$((_x + _w))
done
readonly -a BAND_X
readonly BAND_Y=$((_y + _h / 2))
readonly BODY_X=$(((_body_from + _x) / 2))

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows on the screen (active: $(xdotool getactivewindow 2>/dev/null || echo none)) ---" >&2
        wmctrl -l >&2 2>/dev/null || true
    fi
    if [ -n "${work:-}" ] && [ -s "$work/stderr" ]; then
        echo "--- program stderr ---" >&2
        cat "$work/stderr" >&2
    fi
    exit 1
}
note() { echo "e2e: $*"; }

# shellcheck source=../poll.sh
. "$(dirname "${BASH_SOURCE[0]}")/../poll.sh"
# shellcheck source=../x11.sh
. "$(dirname "${BASH_SOURCE[0]}")/../x11.sh"

work=""
app_pid=""
xclip_pids=()
cleanup_app() {
    local p
    for p in "${xclip_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    if app_running; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup_app EXIT

# start_app BINARY: starts the program with its output in a private folder.
# The locale is pinned so that the decimal separator is known; a caller can
# set APP_LOCALE to choose another.
start_app() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-e2e.XXXXXX")
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR="$work/runtime" LC_ALL="${APP_LOCALE:-C.UTF-8}" \
        "$1" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
    app_started
}

# Visible windows whose whole title is TITLE, one id a line.
windows_titled() { x_windows_titled "$1" --onlyvisible; }

_main_window_up() {
    app_running || fail "the program ended before its window appeared"
    main=$(windows_titled "$MAIN_TITLE" | head -n1)
    [ -n "$main" ]
}
# wait_for_main_window: sets main to the window's id once it is on screen.
wait_for_main_window() {
    main=""
    wait_until "the main window" _main_window_up
}

# Whether the window manager has taken the window on (it lists its clients).
_managed() { wmctrl -l | awk '{print $1}' | grep -qix "$(printf '0x%08x' "$main")"; }
wait_until_managed() { wait_until "openbox to manage the window" _managed; }

# outer_height WINDOW: the height with the frame, as the program sees it.
outer_height() {
    local extents h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    read -r _ _ _ h < <(x_geometry "$1")
    if [ -z "$extents" ]; then
        echo "$h"
    else
        # shellcheck disable=SC2086 # left, right, top, bottom
        set -- $extents
        echo $((h + $3 + $4))
    fi
}

# Done when the window is as tall as the animation makes it and has stopped
# moving between two polls.
_animation_done() {
    local now
    now=$(x_geometry "$main")
    if [ "$(outer_height "$main")" -ge "$FINAL_OUTER_HEIGHT" ] && [ "$now" = "${_last_geometry:-}" ]; then
        return 0
    fi
    _last_geometry=$now
    return 1
}
wait_for_animation() {
    _last_geometry=""
    wait_until "the opening animation to finish" _animation_done
    read -r origin_x origin_y _ _ < <(x_geometry "$main")
}

_is_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$main" ]; }
activate_main() {
    xdotool windowactivate "$main" 2>/dev/null || true
    wait_until "the main window to be active" _is_active
}

# click_at X Y: a left click at a point of the client area.
click_at() {
    xdotool mousemove "$((origin_x + $1))" "$((origin_y + $2))" click 1
}

# click_control NAME [DX]: a click in the control, DX pixels from its left
# edge (its middle when left out).
click_control() {
    local x y w h
    read -r x y w h <<<"${CONTROL[$1]}"
    click_at "$((x + ${2:-$((w / 2))}))" "$((y + h / 2))"
}

# The opened list: an override-redirect window of the program.
popup_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^quembar-tarvolin$' 2>/dev/null || true); do
        if xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
_popup_open() { popup=$(popup_window) || return 1; }
_popup_closed() { ! popup_window >/dev/null; }

# open_list NAME: clicks the list's arrow and waits for the list to drop.
open_list() {
    local w
    read -r _ _ w _ <<<"${CONTROL[$1]}"
    click_control "$1" "$((w - 8))"
    popup=""
    wait_until "the list of $1 to open" _popup_open
}

# pick_with_mouse NAME ROW: opens the list and clicks its entry ROW (from 0).
pick_with_mouse() {
    local name=$1 row=$2 rows=${LIST_ROWS[$1]} px py pw ph
    open_list "$name"
    read -r px py pw ph < <(x_geometry "$popup")
    xdotool mousemove "$((px + pw / 2))" "$((py + ph * (2 * row + 1) / (2 * rows)))" click 1
    wait_until "the list of $name to close" _popup_closed
}

# focus_list NAME: a click in the list's edit field, which takes the focus
# without opening the list.
focus_list() { click_control "$1" 20; }

press() { xdotool key --delay 15 "$@"; }

# repeat N KEY: N presses of KEY.
repeat() {
    local i keys=()
    for ((i = 0; i < $1; i++)); do keys+=("$2"); done
    press "${keys[@]}"
}

_clipboard_changed() {
    copied=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) || return 1
    [ "$copied" != "$sentinel" ]
}
# read_box NAME: what a user gets by selecting all of a text box and copying it.
read_box() {
    sentinel="quembar-e2e-nothing-copied-$RANDOM$RANDOM"
    printf '%s' "$sentinel" | xclip -selection clipboard -i >/dev/null 2>&1 &
    xclip_pids+=($!)
    wait_until "the clipboard to hold the marker" _clipboard_is_sentinel
    click_control "$1"
    press ctrl+a ctrl+c
    copied=""
    wait_until "a copy from $1" _clipboard_changed
    box_text=$copied
}
_clipboard_is_sentinel() { [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$sentinel" ]; }

# expect_results OHMS KILO MEGA TOLERANCE: reads the four boxes back. Alt+C
# clicks the button a moment after the key, as a mnemonic does, so each box
# is read again until it shows what is expected or the deadline passes.
expect_results() {
    local name want i=0 deadline
    local -a names=(txtO TxtKO TxtMO TxtTol) wants=("$@")
    for name in "${names[@]}"; do
        want=${wants[$i]}
        i=$((i + 1))
        deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
        read_box "$name"
        until [ "$box_text" = "$want" ]; do
            [ "$(now_ms)" -lt "$deadline" ] || fail "$name shows '$box_text', expected '$want'"
            read_box "$name"
        done
    done
    note "results: $*"
}

# Pixels of the client area, from one picture of the screen.
pixels_at() {
    local shot="$work/screen.png" fmt="" x
    import -window root "$shot"
    for x in "$@"; do fmt+="%[hex:p{$((origin_x + x)),$((origin_y + BAND_Y))}] "; done
    convert "$shot" -format "$fmt" info:
}

# ink_span NAME: "first last" of the columns of the box NAME, counted from
# its left edge, that hold any pixel of text (anything well away from the
# white ground), from one picture of the screen; "none" if there are none.
ink_span() {
    local x y w h shot="$work/screen.png"
    read -r x y w h <<<"${CONTROL[$1]}"
    import -window root "$shot"
    convert "$shot" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage \
        -depth 8 txt:- | awk -F'[ ,:()]+' '
        NR > 1 && (765 - $3 - $4 - $5) > 150 {
            if (first == "" || $1 < first) first = $1
            if ($1 > last) last = $1
        }
        END { if (first == "") print "none"; else print first, last }'
}

# Close enough to be the same picture pixel (anti-aliasing, dithering).
_near() {
    local a=$1 b=$2 i
    for i in 0 2 4; do
        local d=$((16#${a:i:2} - 16#${b:i:2}))
        [ "${d#-}" -le 24 ] || return 1
    done
}

_bands_match() {
    local -a got
    read -r -a got < <(pixels_at "${BAND_X[@]}" "$BODY_X")
    bands_seen="${got[*]:0:4}"
    local i
    for i in 0 1 2 3; do
        if [ "${want_bands[$i]}" = hidden ]; then
            _near "${got[$i]}" "${got[4]}" || return 1
        else
            [ "${got[$i]}" = "${want_bands[$i]}" ] || return 1
        fi
    done
}
# expect_bands C0 C1 C2 C3: RRGGBB of each band, or "hidden".
expect_bands() {
    want_bands=("$@")
    bands_seen=""
    local deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
    until _bands_match; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "bands show $bands_seen, expected $*"
        sleep 0.05
    done
    note "bands: $*"
}

# close_main: asks the window manager to close the main window, as the
# title bar's close button does.
close_main() { wmctrl -i -c "$main"; }

# The farewell box: the one visible window titled just "Quembar Tarvolin".
_box_up() {
    local boxes
    boxes=$(windows_titled "$BOX_TITLE")
    [ -n "$boxes" ] || return 1
    [ "$(wc -l <<<"$boxes")" -eq 1 ] || fail "more than one farewell box: ${boxes//$'\n'/ }"
    box=$boxes
}
wait_for_box() {
    box=""
    wait_until "the farewell box" _box_up
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
        fail "the farewell box does not belong to the main window"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
        fail "the farewell box is not modal"
}
_box_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$box" ]; }

# answer_box HOW: Return, space, Escape, or wm (the box's own close button).
answer_box() {
    case $1 in
        wm) wmctrl -i -c "$box" ;;
        *)
            wait_until "the farewell box to have the focus" _box_active
            press "$1"
            ;;
    esac
}

# finish_ok: after the box was answered, the program must end by itself,
# with status 0 and without a second box.
finish_ok() {
    local deadline=$(($(now_ms) + WAIT_SECONDS * 1000)) boxes
    while app_running; do
        boxes=$(windows_titled "$BOX_TITLE")
        if [ -n "$boxes" ] && [ "$boxes" != "$box" ]; then
            fail "a second farewell box appeared"
        fi
        [ "$(now_ms)" -lt "$deadline" ] || fail "the program did not exit after the farewell box"
        sleep 0.02
    done
    wait_for_exit
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
    note "exited with status 0"
}
