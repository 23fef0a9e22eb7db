#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The two release packages of build-release-debs.sh are the same bytes; when
# they are not, says where they part.
# Usage: check-reproducible.sh OUT_DIR
set -euo pipefail
out=$1
a=$out/a.deb b=$out/b.deb
if cmp -s "$a" "$b"; then
    echo "reproducible: $(sha256sum "$a" | cut -d' ' -f1)"
    exit 0
fi
echo "FAIL: two builds of the same source give different packages" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for p in a b; do
    dpkg-deb -c "$out/$p.deb" >"$work/$p.list"
    dpkg-deb -I "$out/$p.deb" >"$work/$p.info"
    dpkg-deb -x "$out/$p.deb" "$work/$p"
    (cd "$work/$p" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/$p.sums"
done
diff "$work/a.list" "$work/b.list" >&2 || true
diff "$work/a.info" "$work/b.info" >&2 || true
diff "$work/a.sums" "$work/b.sums" >&2 || true
exit 1
