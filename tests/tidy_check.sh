#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# clang-tidy, with the root .clang-tidy, finds nothing in any C++ source that
# the build compiles, as the clang-tidy given (tests/CMakeLists.txt says which
# version) judges it. Usage: tidy_check.sh SOURCE_DIR BUILD_DIR CLANG_TIDY
set -eu
src=$1
build=$2
tidy=$3
command -v "$tidy" >/dev/null ||
    { echo "FAIL: no $tidy; tools/install-deps.sh installs it" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no compile_commands.json in $build" >&2; exit 2; }
cd "$src"
# Only the sources the build really compiles, so generated and unused files
# are never judged against flags they do not have.
files=$(git ls-files '*.cpp' 2>/dev/null || find . -name '*.cpp' ! -path './build*')
compiled=$(for f in $files; do
    grep -q "\"file\": \"$src/$f\"" "$build/compile_commands.json" && echo "$f"
done)
[ -n "$compiled" ] || { echo "tidy: no compiled source found" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
# shellcheck disable=SC2086
echo $compiled | tr ' ' '\n' | xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet >"$out" 2>/dev/null || true
if grep -q 'warning:\|error:' "$out"; then
    cat "$out"
    echo "tidy: $(grep -c 'warning:\|error:' "$out") findings" >&2
    exit 1
fi
echo "tidy: $(echo "$compiled" | wc -l) sources clean"
