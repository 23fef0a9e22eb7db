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

# app_started: the program just started in the background, whose pid is in
# app_pid, is the one app_running looks for from now on.
app_started() {
    _app_pid=$app_pid _app_since=ended
    if _started_at "$app_pid"; then _app_since=$_since; fi
}
# app_running: the program is still there. Its pid alone does not say so:
# once the program has ended and the shell has reaped it, the kernel may give
# that number to a new process (a busy machine goes round its 32768 pids in
# a minute or so), which kill -0 would take for the program. The process
# must have the start time the program had as well.
# Every place that starts the program marks it with app_started.
app_running() {
    [ -n "$app_pid" ] && [ "${_app_pid:-}" = "$app_pid" ] && _started_at "$app_pid" || return 1
    [ "$_since" = "$_app_since" ]
}
# _started_at PID: the start time of the live process PID in _since, in clock
# ticks since boot (the 22nd field of its stat); fails for a process that
# has ended, reaped or not. Reads /proc without a fork, as polls call it often.
_started_at() {
    local stat fields
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -ra fields <<<"${stat##*) }"
    case ${fields[0]} in Z | X) return 1 ;; esac
    _since=${fields[19]}
}

# wait_for_exit: waits for the program to end; its status is in exit_status.
wait_for_exit() {
    wait_until "the program to exit" _not_running
    exit_status=0
    wait "$app_pid" || exit_status=$?
    app_pid="" _app_pid=""
}
_not_running() { ! app_running; }
