#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The desktop entry passes desktop-file-validate without a word, and names
# what the rest of the program names: its file is the id the program gives
# the desktop, its icon is the installed icon, and it starts the installed
# binary.
# Usage: check-desktop-entry.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
. "$(dirname "$0")/layout.sh"

entry=$source_dir/packaging/$app_id.desktop
[ -f "$entry" ] || { echo "FAIL: $entry is missing" >&2; exit 1; }

# Hints and warnings count: a desktop entry that draws them is shown
# differently, or not at all, by some desktop or other.
status=0
report=$(desktop-file-validate "$entry" 2>&1) || status=$?
[ "$status" -eq 0 ] && [ -z "$report" ] ||
    fail "desktop-file-validate exits with $status and says: $report"

key() { sed -n "s/^$1=//p" "$entry"; }

# Wayland desktops find a window's entry by the name the program announces.
announced=$(sed -n 's/.*setDesktopFileName(QStringLiteral("\([^"]*\)")).*/\1/p' "$source_dir/main.cpp")
[ -n "$announced" ] || fail "main.cpp: no setDesktopFileName(QStringLiteral(...)) call found"
[ "$announced" = "$app_id" ] ||
    fail "main.cpp announces the desktop file '$announced', the entry is '$app_id.desktop'"

[ "$(key Icon)" = "$app_id" ] || fail "Icon is '$(key Icon)', the installed icon is '$app_id'"
exec_line=$(key Exec)
[ "${exec_line%% *}" = "$binary" ] || fail "Exec runs '${exec_line%% *}', the installed binary is '$binary'"
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ -n "$(key 'Comment\[es\]')" ] || fail "no Spanish Comment"

[ "$failures" -eq 0 ] || exit 1
echo "desktop entry: ok"
