#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program as the release package installs it: built with Debian's
# hardening flags, and carrying nothing a user does not run.
# Usage: check-hardening.sh DEB
set -euo pipefail
deb=$1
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
debug=$(grep -E '^\.(z?debug|gnu_debuglink)' <<<"$sections" || true)
[ -z "$debug" ] || fail "has debug sections: $(echo $debug)"

[ "$failures" -eq 0 ] || exit 1
echo "hardening: PIE, full RELRO, stack protector, fortify; no .comment, no debug sections"
