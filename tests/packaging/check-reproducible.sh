#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The binary packages of the two builds of build-debian-package.sh (the
# program's and its -dbgsym) are the same bytes; when they are not, says
# where they part.
# Usage: check-reproducible.sh OUT_DIR
set -euo pipefail
out=$1
names() { (cd "$1" && ls -- *.deb) 2>/dev/null | LC_ALL=C sort; }
[ -n "$(names "$out/a")" ] || { echo "FAIL: no packages in $out/a" >&2; exit 1; }
[ "$(names "$out/a")" = "$(names "$out/b")" ] ||
    { echo "FAIL: the builds made different packages: $(names "$out/a" | xargs) / $(names "$out/b" | xargs)" >&2; exit 1; }
status=0
for deb in $(names "$out/a"); do
    a=$out/a/$deb b=$out/b/$deb
    if cmp -s "$a" "$b"; then
        echo "reproducible: $deb $(sha256sum "$a" | cut -d' ' -f1)"
        continue
    fi
    status=1
    echo "FAIL: $deb differs between the two builds" >&2
    work=$(mktemp -d)
    for p in a b; do
        dpkg-deb -c "$out/$p/$deb" >"$work/$p.list"
        dpkg-deb -I "$out/$p/$deb" >"$work/$p.info"
        dpkg-deb -x "$out/$p/$deb" "$work/$p"
        (cd "$work/$p" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/$p.sums"
    done
    diff "$work/a.list" "$work/b.list" >&2 || true
    diff "$work/a.info" "$work/b.info" >&2 || true
    diff "$work/a.sums" "$work/b.sums" >&2 || true
    rm -rf "$work"
done
exit "$status"
