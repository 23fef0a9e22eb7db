#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs a build tree into a scratch prefix, as a distribution stages it,
# and judges every file that lands there, then the tree as AppStream sees it.
# Usage: check-install.sh BUILD_DIR
#        check-install.sh --as-start SOURCE_DIR JOBS
# The second form first makes the tree tools/start.sh makes (the release
# preset without the tests, only the program's target built, with JOBS
# jobs), so an install from it must not need anything that target does not
# build.
set -euo pipefail
. "$(dirname "$0")/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

if [ "$1" = --as-start ]; then
    source_dir=$2 jobs=$3
    [ "$jobs" -le "$(nproc)" ] || jobs=$(nproc)
    build=$work/start
    # The two steps of tools/start.sh, into a tree of the test's own.
    if ! (cd "$source_dir" &&
        cmake --preset release -B "$build" -DBUILD_TESTING=OFF -DQUEMBAR_REPRODUCIBLE=OFF &&
        cmake --build "$build" --target quembar-tarvolin -j "$jobs") >"$work/build.log" 2>&1; then
        tail -n 40 "$work/build.log" >&2
        echo "FAIL: the build tools/start.sh makes" >&2
        exit 1
    fi
else
    build=$1
fi

if ! cmake --install "$build" --prefix "$root/usr" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

check_tree "$root/usr" "the installation"
# Ties the metainfo to the desktop entry and icon that were installed with it.
check_appstream "validate-tree" appstreamcli validate-tree --pedantic --no-net "$root"

[ "$failures" -eq 0 ] || exit 1
echo "installation: ok"
