#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The tidy check can fail: run on the model's sources with stand-ins for
# clang-tidy that find nothing, report a finding, crash on one source (and
# end by the signal, or recover and end with 0), stop on a flag they do not
# take, or end badly without a word, it passes only for the first. Usage: tidy_check_test.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
build=$2
check=$src/tests/tidy_check.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stand_in NAME BODY: a clang-tidy called NAME that runs BODY, given the
# arguments tidy_check.sh passes (-p BUILD --quiet SOURCE).
stand_in() {
    printf '#!/bin/sh\nsource=$4\n%s\n' "$2" >"$work/$1"
    chmod +x "$work/$1"
}
stand_in clean 'exit 0'
stand_in finding 'echo "$source:1:1: warning: a finding [bugprone-example]"'
stand_in crash 'case $source in *reading.cpp) kill -SEGV $$ ;; esac'
# What clang-tidy 19 does when it crashes while parsing: LLVM prints its
# stack dump, recovers, and the run ends with status 0.
stand_in recovered-crash 'case $source in *reading.cpp) printf "Stack dump:\n0.\tProgram arguments: clang-tidy\n" >&2 ;; esac'
stand_in bad-flag 'echo "error: unknown argument: '\''-fbogus'\''" >&2; exit 1'
stand_in silent-failure 'exit 3'

failures=0
# expect NAME WANT: the check with stand-in NAME ends with status WANT (0 or
# not 0), and where it fails, it says so.
expect() {
    status=0
    sh "$check" "$src" "$build" "$work/$1" 2 model >"$work/$1.out" 2>&1 || status=$?
    if [ "$2" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL: with a clang-tidy that finds nothing ($1), the check fails:"
        cat "$work/$1.out"
        failures=$((failures + 1))
    elif [ "$2" = fail ] && [ "$status" -eq 0 ]; then
        echo "FAIL: with a clang-tidy that $3 ($1), the check passes:"
        cat "$work/$1.out"
        failures=$((failures + 1))
    elif [ "$2" = fail ] && ! grep -q "$4" "$work/$1.out"; then
        echo "FAIL: with a clang-tidy that $3 ($1), the check does not say '$4':"
        cat "$work/$1.out"
        failures=$((failures + 1))
    else
        echo "tidy check with a clang-tidy that ${3:-finds nothing}: status $status, as it should"
    fi
}
expect clean pass
expect finding fail "reports a finding" "3 findings"
expect crash fail "crashes on one source" "on model/reading.cpp ended with status"
expect recovered-crash fail "crashes, recovers and ends with 0" "crashed on model/reading.cpp"
expect bad-flag fail "refuses a flag" "ended with status 1"
expect silent-failure fail "fails without a word" "ended with status 3"
[ "$failures" -eq 0 ]
