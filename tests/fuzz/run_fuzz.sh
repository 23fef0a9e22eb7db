#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the fuzz target with clang and libFuzzer, apart from the main build
# (which stays on g++), and runs it for a bounded time from the committed
# corpus. Exit status 77 tells CTest that clang or its runtime is missing.
# Usage: run_fuzz.sh SOURCE_DIR WORK_DIR [CLANGXX]
set -euo pipefail

source_dir=$1
work_dir=$2
clangxx=${3:-}
seconds=${QUEMBAR_FUZZ_SECONDS:-60}
readonly SKIP=77

if [ -z "$clangxx" ] || ! command -v "$clangxx" >/dev/null 2>&1; then
    echo "fuzz: SKIPPED: clang++ not found (tools/install-deps.sh installs clang and libclang-rt-14-dev)"
    exit $SKIP
fi

mkdir -p "$work_dir"
probe="$work_dir/probe"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe.cpp"
if ! "$clangxx" -fsanitize=fuzzer "$probe.cpp" -o "$probe" 2>"$probe.log"; then
    echo "fuzz: SKIPPED: $clangxx cannot link libFuzzer (libclang-rt-14-dev is missing?)"
    cat "$probe.log"
    exit $SKIP
fi

target="$work_dir/reading_fuzz"
"$clangxx" -std=c++20 -g -O1 -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$source_dir" \
    "$source_dir/tests/fuzz/reading_fuzz.cpp" "$source_dir"/model/*.cpp \
    -o "$target"

# New inputs go to a fresh folder; the committed corpus is only read.
found=$(mktemp -d "$work_dir/found.XXXXXX")
artifacts="$work_dir/artifacts"
mkdir -p "$artifacts"
echo "fuzz: running for ${seconds}s; a failing input is kept in $artifacts/"
status=0
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1" \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$found" "$source_dir/tests/fuzz/corpus" || status=$?
rm -rf "$found"
if [ "$status" -ne 0 ]; then
    echo "fuzz: FAILED; replay with: $target $artifacts/<crash file>"
fi
exit "$status"
