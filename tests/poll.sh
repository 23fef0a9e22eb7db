# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Polling with a deadline, for the test scripts that drive a real program.
# Sourced by bash scripts that define WAIT_SECONDS and a fail() that reports
# and exits; those that start the program in the background keep its pid in
# app_pid. Nothing here sleeps for a fixed time to wait for a state.

now_ms() { date +%s%3N; }

# wait_until WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local what=$1
    shift
    local deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "timed out after ${WAIT_SECONDS}s waiting for $what"
        sleep 0.02
    done
}

# wait_until_or_not WHAT COMMAND...: as wait_until, but returns 1 at the
# deadline instead of failing, for a caller that says better what went wrong.
wait_until_or_not() {
    shift
    local deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

app_running() { kill -0 "$app_pid" 2>/dev/null; }

# wait_for_exit: waits for the program to end; its status is in exit_status.
wait_for_exit() {
    wait_until "the program to exit" _not_running
    exit_status=0
    wait "$app_pid" || exit_status=$?
    app_pid=""
}
_not_running() { ! app_running; }
