#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command as it would run on a desktop with a screen reader: on a
# D-Bus session bus of its own, with the accessibility bus that
# at-spi-bus-launcher starts for that session, the AT-SPI registry on it, and
# the accessibility switch (org.a11y.Status IsEnabled) turned on, which is
# what makes Qt put its widgets on the bus. Nothing of the user's session is
# used, and everything started here is stopped again afterwards, by process id.
# Usage (inside run-on-x.sh, which provides DISPLAY): with-atspi-bus.sh COMMAND [ARGS...]
set -euo pipefail

readonly LAUNCHER=/usr/libexec/at-spi-bus-launcher
readonly REGISTRYD=/usr/libexec/at-spi2-registryd
readonly WAIT_SECONDS=${QUEMBAR_A11Y_WAIT:-20}

for tool in dbus-daemon dbus-send "$LAUNCHER" "$REGISTRYD"; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "a11y: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "a11y: no DISPLAY; run this inside run-on-x.sh" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-a11y.XXXXXX")
session_pid="" launcher_pid="" bus_pid="" registry_pid=""

say() { echo "a11y: $*" >&2; }

show_logs() {
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log") ---" >&2
        cat "$log" >&2
    done
}

fail() {
    say "$*"
    show_logs
    exit 2
}

# shellcheck source=../poll.sh
. "$(dirname "${BASH_SOURCE[0]}")/../poll.sh"

# Running and not yet a zombie: a process whose parent has not reaped it is
# gone for every purpose here.
alive() { [ -n "$1" ] && [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# stop PID [REAPABLE]: asks a process to end, waits for it (with a deadline),
# and kills it if it will not.
stop() {
    local pid=$1 reapable=${2:-yes} deadline
    if ! alive "$pid"; then
        if [ "$reapable" = yes ]; then wait "$pid" 2>/dev/null || true; fi
        return 0
    fi
    kill "$pid" 2>/dev/null || true
    deadline=$(($(now_ms) + 5000))
    while alive "$pid" && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.02; done
    if alive "$pid"; then
        say "process $pid did not end when asked; killing it"
        kill -KILL "$pid" 2>/dev/null || true
    fi
    if [ "$reapable" = yes ]; then wait "$pid" 2>/dev/null || true; fi
}

cleanup() {
    # The registry first, while its bus is still there; then the accessibility
    # bus, which at-spi-bus-launcher watches: the launcher reaps it and ends
    # by itself. Last the session bus.
    local deadline
    if [ -n "$registry_pid" ]; then stop "$registry_pid"; fi
    if [ -n "$bus_pid" ]; then
        stop "$bus_pid" no
        deadline=$(($(now_ms) + 5000))
        while alive "$launcher_pid" && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.02; done
    fi
    if [ -n "$launcher_pid" ]; then stop "$launcher_pid"; fi
    if [ -n "$session_pid" ]; then stop "$session_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Nothing from the caller's environment may lead to another bus, and nothing
# may switch Qt's accessibility on except the bus's status, as on a desktop.
unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE AT_SPI_BUS_ADDRESS \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY NO_AT_BRIDGE
mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR="$work/runtime" # the launcher puts the accessibility bus here
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
# The launcher keeps the accessibility switch in GSettings; in memory, so that
# no dconf database is written or read.
export GSETTINGS_BACKEND=memory

# A session bus that starts no services: whatever should be on it is started
# here, so nothing runs that this script does not know of.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --print-address=3 \
    3>"$work/session-address" 2>"$work/session-bus.log" &
session_pid=$!
_address_written() {
    alive "$session_pid" || fail "the session bus ended at once"
    [ "$(wc -l <"$work/session-address")" -ge 1 ]
}
wait_until "the session bus" _address_written
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-address")
export DBUS_SESSION_BUS_ADDRESS

# call BUS DEST PATH METHOD ARGS...: one method call, its reply as literal text.
call() {
    local bus=$1 dest=$2 path=$3 method=$4
    shift 4
    dbus-send "$bus" --reply-timeout=5000 --print-reply=literal --dest="$dest" "$path" "$method" "$@"
}
_owned() { call "$1" org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    "string:$2" 2>/dev/null | grep -q true; }

"$LAUNCHER" --launch-immediately 2>"$work/launcher.log" &
launcher_pid=$!
_launcher_up() {
    alive "$launcher_pid" || fail "at-spi-bus-launcher ended at once"
    _owned --session org.a11y.Bus
}
wait_until "at-spi-bus-launcher to take org.a11y.Bus" _launcher_up

a11y_address=$(call --session org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | sed 's/^[[:space:]]*//')
case $a11y_address in
    unix:*) ;;
    *) fail "org.a11y.Bus gave no bus address: '$a11y_address'" ;;
esac
_bus_answers() { call "--bus=$a11y_address" org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetId >/dev/null 2>&1; }
wait_until "the accessibility bus" _bus_answers
bus_pid=$(call "--bus=$a11y_address" org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | awk '{print $2}')
[ "$(ps -o ppid= -p "$bus_pid" 2>/dev/null | tr -d ' ')" = "$launcher_pid" ] ||
    fail "the accessibility bus ($bus_pid) is not the launcher's own"

# Left to the bus, the registry would be started by D-Bus activation, detached
# from this script and told to register with a GNOME session that is not here.
"$REGISTRYD" >"$work/registry.log" 2>&1 &
registry_pid=$!
_registry_up() {
    alive "$registry_pid" || fail "at-spi2-registryd ended at once"
    _owned "--bus=$a11y_address" org.a11y.atspi.Registry
}
wait_until "the AT-SPI registry" _registry_up

call --session org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
enabled=$(call --session org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
    string:org.a11y.Status string:IsEnabled)
case $enabled in
    *true*) ;;
    *) fail "org.a11y.Status IsEnabled reads '$enabled' after being set" ;;
esac

set +e
"$@"
status=$?
set -e
if [ "$status" -ne 0 ]; then show_logs; fi
exit "$status"
