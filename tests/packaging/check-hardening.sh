#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program as the Debian package installs it: built with the hardening
# flags of dpkg-buildflags, and carrying nothing a user does not run; its
# debug information is in the -dbgsym package, found by the build id.
# Usage: check-hardening.sh DIR  (the .debs of one build)
set -euo pipefail
dir=$1
deb=$(echo "$dir"/quembar-tarvolin_*.deb)
dbgsym=$(echo "$dir"/quembar-tarvolin-dbgsym_*.deb)
[ -f "$deb" ] || { echo "FAIL: no quembar-tarvolin .deb in $dir" >&2; exit 1; }
[ -f "$dbgsym" ] || { echo "FAIL: no -dbgsym package in $dir" >&2; exit 1; }
. "$(dirname "$0")/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/$binary

header=$(readelf -h "$program")
grep -q 'Type: *DYN' <<<"$header" || fail "not a position-independent executable (PIE)"
dynamic=$(readelf -d "$program")
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the dynamic section does not mark it PIE"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "no BIND_NOW: linked without -z now"
readelf -l "$program" | grep -q GNU_RELRO || fail "no GNU_RELRO segment: linked without -z relro"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector (__stack_chk_fail)"
grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified C library calls (_FORTIFY_SOURCE)"

sections=$(readelf -S -W "$program" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\).*/\1/p')
for unwanted in .comment .symtab; do
    grep -qx -- "$unwanted" <<<"$sections" && fail "has a $unwanted section"
done
debug=$(grep -E '^\.z?debug' <<<"$sections" || true)
[ -z "$debug" ] || fail "has debug sections: $(echo $debug)"

# The debug information a debugger finds through the build id: a file of the
# -dbgsym package, with the sections stripped from the program.
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
[ -n "$build_id" ] || fail "the program has no build id"
[ "$(dpkg-deb -f "$dbgsym" Build-Ids)" = "$build_id" ] ||
    fail "the -dbgsym package is for the build ids '$(dpkg-deb -f "$dbgsym" Build-Ids)', the program has '$build_id'"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
debug_file=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
if [ -f "$debug_file" ]; then
    readelf -S -W "$debug_file" 2>/dev/null | grep -qE '\.z?debug_info' ||
        fail "$(basename "$debug_file") in the -dbgsym package has no .debug_info"
else
    fail "the -dbgsym package lacks usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
fi

[ "$failures" -eq 0 ] || exit 1
echo "hardening: PIE, full RELRO, stack protector, fortify; no .comment, no debug sections; debug information in $(basename "$dbgsym")"
