#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The upstream tarball is made whatever else git is doing in the clone: in a
# clone whose files' stat data are stale (a chown -R or a copy leaves them
# so) while another git command holds the index's lock, as the tests running
# in parallel may. Clean, it holds exactly what git archive gives for HEAD;
# with a tracked file changed, it holds the change, and git's index is left
# as it was.
# Usage: check-orig-tarball.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks "$source_dir" "$work/clone"
cp "$source_dir/packaging/make-orig-tarball.sh" "$work/clone/packaging/"
cd "$work/clone"
git -c user.name=test -c user.email=test@invalid commit --quiet --allow-empty -am "the script under test"
git ls-files -z | xargs -0 touch -d '2001-01-01 00:00:00'
lock=$(git rev-parse --git-path index.lock)
touch "$lock"

orig=$(packaging/make-orig-tarball.sh "$work/clean") ||
    { echo "FAIL: no tarball from a clean clone while the index is locked" >&2; exit 1; }
prefix=$(tar -tJf "$orig" | sed -n 1p)
git archive --format=tar --prefix="$prefix" HEAD | xz -6 -T1 -c >"$work/expected.tar.xz"
cmp -s "$orig" "$work/expected.tar.xz" ||
    { echo "FAIL: the clean clone's tarball is not git archive's of HEAD" >&2; exit 1; }
echo "clean, index locked: the tarball is git archive's of HEAD"

echo "a change not yet committed" >>README.md
index_before=$(sha256sum "$(git rev-parse --git-path index)")
orig=$(packaging/make-orig-tarball.sh "$work/changed") ||
    { echo "FAIL: no tarball from a changed clone while the index is locked" >&2; exit 1; }
tar -xOJf "$orig" "${prefix}README.md" | tail -n1 | grep -qx "a change not yet committed" ||
    { echo "FAIL: the tarball lacks the change to README.md" >&2; exit 1; }
[ "$(sha256sum "$(git rev-parse --git-path index)")" = "$index_before" ] ||
    { echo "FAIL: making the tarball wrote git's index" >&2; exit 1; }
echo "changed, index locked: the tarball holds the change; git's index untouched"
rm -f "$lock"
