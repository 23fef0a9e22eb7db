#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# clang-tidy, with the root .clang-tidy, finds nothing in the C++ sources the
# build compiles under the folders given, as the clang-tidy given
# (tests/CMakeLists.txt says which version) judges them; with --except, in
# those under none of them. Any run of clang-tidy that does not end with
# status 0 fails the check, whatever it printed: a crash, flags it does not
# take, a source it cannot compile; and so does one that reports a crash of
# its own, which LLVM's crash recovery lets end with 0. It runs at most JOBS
# at a time, the cores CTest keeps for the test (its PROCESSORS), and no
# more than the machine has.
# Usage: tidy_check.sh SOURCE_DIR BUILD_DIR CLANG_TIDY JOBS [--except] FOLDER...
set -eu
src=$1
build=$2
tidy=$3
jobs=$4
shift 4
except=no
if [ "${1:-}" = --except ]; then
    except=yes
    shift
fi
[ $# -gt 0 ] || { echo "tidy: no folder given" >&2; exit 2; }
command -v "$tidy" >/dev/null ||
    { echo "FAIL: no $tidy; tools/install-deps.sh installs it" >&2; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no compile_commands.json in $build" >&2; exit 2; }
cd "$src"

# under FOLDER...: whether $file lies in one of the FOLDERs.
under() {
    for folder in "$@"; do
        case $file in "$folder"/*) return 0 ;; esac
    done
    return 1
}
# Only the sources the build really compiles, so generated and unused files
# are never judged against flags they do not have.
files=$(git ls-files '*.cpp' 2>/dev/null || find . -name '*.cpp' ! -path './build*' | sed 's|^\./||')
compiled=$(for file in $files; do
    if under "$@"; then [ "$except" = no ] || continue; else [ "$except" = yes ] || continue; fi
    if grep -q "\"file\": \"$src/$file\"" "$build/compile_commands.json"; then echo "$file"; fi
done)
[ -n "$compiled" ] || { echo "tidy: no compiled source found" >&2; exit 2; }

cores=$(nproc 2>/dev/null || echo 1)
[ "$jobs" -le "$cores" ] || jobs=$cores
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Each source's messages and exit status go to files of its own, named after
# the source, so that every status can be read after the runs.
# shellcheck disable=SC2016
if ! printf '%s\n' $compiled | xargs -P "$jobs" -I '{}' sh -c '
        out="$1/$(printf "%s" "$4" | tr / _)"
        status=0
        "$2" -p "$3" --quiet "$4" >"$out.log" 2>&1 || status=$?
        echo "$status" >"$out.status"' tidy "$logs" "$tidy" "$build" '{}'; then
    echo "FAIL: the runs of $tidy were cut short" >&2
    exit 1
fi

failed=0
for file in $compiled; do
    out="$logs/$(printf '%s' "$file" | tr / _)"
    status=$(cat "$out.status" 2>/dev/null || echo none)
    if [ "$status" != 0 ]; then
        cat "$out.log"
        echo "FAIL: $tidy on $file ended with status $status" >&2
        failed=1
    elif grep -q '^Stack dump:' "$out.log"; then
        cat "$out.log"
        echo "FAIL: $tidy crashed on $file (its stack dump above), though it ended with status 0" >&2
        failed=1
    fi
done
findings=$(cat "$logs"/*.log | grep -c 'warning:\|error:' || true)
if [ "$findings" -gt 0 ]; then
    grep -h -A3 'warning:\|error:' "$logs"/*.log
    echo "tidy: $findings findings" >&2
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "tidy: $(echo "$compiled" | wc -l) sources clean"
