#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a private X server (Xvfb) with a real window manager
# (openbox), the way a user's desktop would run it, and tears both down after.
# Usage: run-on-x.sh COMMAND [ARGS...]
set -eu

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "run-on-x: $tool is missing" >&2; exit 2; }
done

workdir=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT INT TERM

# -displayfd lets the server pick a free display number, so runs in parallel
# never collide.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
x_pid=$!
i=0
while [ ! -s "$workdir/display" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "run-on-x: Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 2; }
    sleep 0.1
done
DISPLAY=":$(cat "$workdir/display")"
export DISPLAY
unset WAYLAND_DISPLAY

# QUEMBAR_OPENBOX_CONFIG: an rc.xml of a user's own, for tests of how the
# program meets one.
HOME="$workdir" openbox --sm-disable ${QUEMBAR_OPENBOX_CONFIG:+--config-file "$QUEMBAR_OPENBOX_CONFIG"} \
    >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has claimed the root window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "run-on-x: openbox did not start" >&2; cat "$workdir/openbox.log" >&2; exit 2; }
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb
# A fresh user's desktop settings: a runner's own (no animation, say) would
# change what the window does.
mkdir -p "$workdir/config"
export XDG_CONFIG_HOME="$workdir/config"
# Qt wants a private runtime directory; a fresh one keeps runs apart.
mkdir -p "$workdir/runtime" && chmod 700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime"
# A session bus of its own: without one every Qt program would start
# dbus-launch by itself and leave it running after the test.
set +e
if command -v dbus-run-session >/dev/null 2>&1; then
    dbus-run-session -- "$@"
else
    "$@"
fi
status=$?
set -e
exit $status
