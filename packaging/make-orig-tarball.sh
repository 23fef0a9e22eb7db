#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the upstream tarball of the Debian source package from git:
# quembar-tarvolin_VERSION.orig.tar.xz in OUT_DIR, holding what git archive
# gives for HEAD (with the changes to tracked files not yet committed, when
# there are any). git archive fills in packaging/source-date with the
# commit's time (export-subst, .gitattributes), so a build from the tarball
# knows its date without git. The same commit always gives the same bytes.
# Usage: packaging/make-orig-tarball.sh OUT_DIR
set -eu
out=$1
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "make-orig-tarball: $top is not a git checkout" >&2; exit 1; }

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n1)
debian=$(dpkg-parsechangelog -l debian/changelog -S Version)
case "$debian" in
    "$version"-*) ;;
    *) echo "make-orig-tarball: debian/changelog is at $debian, the project at $version" >&2; exit 1 ;;
esac

# git stash create makes a commit of the working tree without touching it,
# and prints nothing when the tree is clean. It first refreshes git's index,
# which takes the index's lock whenever the files' stat data have changed
# (a chown -R, a copy); two of these at once (the tests run in parallel)
# then make one fail without a word. So one runs at a time.
exec 9>"$(git rev-parse --git-path quembar-orig-tarball.lock)"
flock 9
commit=$(git stash create)
[ -n "$commit" ] || commit=HEAD
mkdir -p "$out"
tarball=$out/quembar-tarvolin_$version.orig.tar.xz
git archive --format=tar --prefix="quembar-tarvolin-$version/" "$commit" |
    xz -6 -T1 -c >"$tarball"
echo "$tarball"
