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

# The tree to pack: HEAD's, or, with tracked files changed, a commit of the
# working tree made through an index file of this script's own, copied from
# git's. Git's own index is never written, so no other git command running
# at the same time (the tests run in parallel) can hold its lock against
# this one, whatever a chown or a copy did to the files' stat data.
index=$(mktemp)
trap 'rm -f "$index"' EXIT
cp "$(git rev-parse --git-path index)" "$index"
GIT_INDEX_FILE=$index git add --update
tree=$(GIT_INDEX_FILE=$index git write-tree)
if [ "$tree" = "$(git rev-parse 'HEAD^{tree}')" ]; then
    commit=HEAD
else
    commit=$(GIT_AUTHOR_NAME=make-orig-tarball GIT_AUTHOR_EMAIL=none GIT_COMMITTER_NAME=make-orig-tarball \
        GIT_COMMITTER_EMAIL=none git commit-tree -p HEAD -m "working tree" "$tree")
fi
mkdir -p "$out"
tarball=$out/quembar-tarvolin_$version.orig.tar.xz
git archive --format=tar --prefix="quembar-tarvolin-$version/" "$commit" |
    xz -6 -T1 -c >"$tarball"
echo "$tarball"
