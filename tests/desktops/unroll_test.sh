#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The opening animation as the X server records it, at scales 1, 1.5 and 2:
# every ConfigureNotify of the frame openbox puts around the window, from the
# first map on. unroll_check.py judges the record: centred for its real outer
# size at the first map, the top only rising, the height only growing, width
# and left edge never changing, the width the one the size hints give, the
# centre moving only by the carried rounding, and a step taking about as long
# at every scale.
# Usage (inside run-on-x.sh): unroll_test.sh BINARY
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

binary=$1
compositor=openbox x_mode=x11
need xdotool xwininfo

run_at() {
    local scale=$1 run="$work/run-$1"
    mkdir -p "$run"
    echo "$scale" >"$run/scale"
    "$PY" "$here/xclient.py" workarea >"$run/workarea"
    coproc TRACE { exec "$PY" "$here/xclient.py" trace "$run/trace"; }
    pids+=("$TRACE_PID")
    local ready
    IFS= read -r -t "$WAIT_SECONDS" ready <&"${TRACE[0]}" || fail "the X trace did not start"
    start_app "$binary" QT_SCALE_FACTOR="$scale"
    wait_until "the main window at scale $scale" _app_alive _main_up
    # Done once the animation's last height has stood for a second.
    _last="" _since=0
    wait_until "the animation at scale $scale to end" _app_alive _done
    echo "$main" >"$run/client"
    "$PY" "$here/xclient.py" hints "$main" >"$run/hints"
    "$PY" "$here/xclient.py" extents "$main" >"$run/extents" || echo "0 0 0 0" >"$run/extents"
    kill "$TRACE_PID" 2>/dev/null || true
    wait "$TRACE_PID" 2>/dev/null || true
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
_main_up() { main=$(_x_window "$MAIN_TITLE"); }
_done() {
    local now geometry
    geometry=$(_x_client "$MAIN_TITLE")
    now=$(now_ms)
    if [ "$geometry" != "$_last" ]; then
        _last=$geometry _since=$now
        return 1
    fi
    [ $((now - _since)) -ge 1000 ]
}

for scale in 1 1.5 2; do run_at "$scale"; done
"$PY" "$here/unroll_check.py" "$work/run-1" "$work/run-1.5" "$work/run-2"
