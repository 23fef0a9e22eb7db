#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A reproducible build knows its date without git: configured from the
# upstream tarball (packaging/make-orig-tarball.sh) with no SOURCE_DATE_EPOCH
# and no git history, it takes the commit's time from packaging/source-date.
# From a copy of the files without that (not made by git archive), the
# configure fails and says why, rather than stamp the time of the build.
# Usage: check-source-date.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
# No git above the scratch directory either, whatever git finds on the way up.
export GIT_CEILING_DIRECTORIES=$work

orig=$("$source_dir/packaging/make-orig-tarball.sh" "$work")
tar -C "$work" -xf "$orig"
tree=$(echo "$work"/quembar-tarvolin-*/)
tree=${tree%/}
commit_time=$(tar -xOf "$orig" --wildcards '*/packaging/source-date')
[[ "$commit_time" =~ ^[0-9]+$ ]] ||
    { echo "FAIL: git archive did not fill in packaging/source-date: '$commit_time'" >&2; exit 1; }

configure() { cmake -S "$tree" -B "$work/build" -G Ninja -DQUEMBAR_REPRODUCIBLE=ON -DBUILD_TESTING=OFF; }

configure >"$work/carried.log" 2>&1 || { cat "$work/carried.log" >&2; echo "FAIL: configure from the tarball" >&2; exit 1; }
grep -q "SOURCE_DATE_EPOCH for the build: $commit_time (packaging/source-date)" "$work/carried.log" ||
    { cat "$work/carried.log" >&2; echo "FAIL: the tarball build did not take its date from packaging/source-date" >&2; exit 1; }
echo "from the tarball: SOURCE_DATE_EPOCH $commit_time, from packaging/source-date"

rm -rf "$work/build"
# What git archive would have filled in, as a plain copy of the files has it.
# shellcheck disable=SC2016
printf '$Format:%%ct$\n' >"$tree/packaging/source-date"
if configure >"$work/none.log" 2>&1; then
    cat "$work/none.log" >&2
    echo "FAIL: configured without any date to build by" >&2
    exit 1
fi
grep -q "No date for a reproducible build" "$work/none.log" ||
    { cat "$work/none.log" >&2; echo "FAIL: the configure failed, but not for want of a date" >&2; exit 1; }
echo "without git, SOURCE_DATE_EPOCH or the carried date: the configure stops and says why"
