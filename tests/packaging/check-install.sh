#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the build into a scratch prefix, as a distribution stages it, and
# judges every file that lands there, then the tree as AppStream sees it.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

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
