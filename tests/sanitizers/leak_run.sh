#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A whole session of the sanitizer build under the leak checker: start, picks
# with the keys and the mouse, Calcular, close, the farewell box answered. The
# program must end with status 0 and without one sanitizer report.
# Usage (inside run-on-x.sh): leak_run.sh BINARY SUPPRESSIONS
set -euo pipefail
. "$(dirname "$0")/../e2e/lib.sh"

binary=$1
suppressions=$2
[ -r "$suppressions" ] || fail "no suppression file at $suppressions"

# The checks below mean something only if the program carries the
# sanitizers: asked for its options, an instrumented binary lists them.
flags=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=help=1 "$binary" 2>&1 || true)
grep -q 'detect_leaks' <<<"$flags" ||
    fail "$binary is not built with AddressSanitizer (configure with the asan preset)"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions:print_suppressions=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"

start_app "$binary"
wait_for_main_window
wait_for_animation
activate_main
repeat 5 Down
press Tab
repeat 8 Down
pick_with_mouse cmbcolor3 2
pick_with_mouse cmbtolerancia 4
press alt+c
expect_results 4700 4.7 0.0047 "± 20%"
# xdotool reads its text in the locale's character type, which an unset
# LANG leaves at ASCII ("Invalid multi-byte sequence encountered").
LC_ALL=C.UTF-8 xdotool type --delay 20 'Café ±'
open_list cmbcolor1
close_main
wait_for_box
answer_box Return
wait_for_exit

if grep -qE 'ERROR: (Leak|Address)Sanitizer|runtime error:|SUMMARY: ' "$work/stderr"; then
    echo "--- sanitizer reports ---" >&2
    cat "$work/stderr" >&2
    fail "the sanitizers reported problems"
fi
if grep -q 'Suppressions used' "$work/stderr"; then
    note "suppressions that were needed:"
    sed -n '/Suppressions used/,/^-*$/p' "$work/stderr"
fi
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status, expected 0"
note "a whole session without a sanitizer report"
