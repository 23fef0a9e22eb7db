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
# SingleMainWindow came with version 1.5 of the desktop entry format, which
# desktop-file-utils knows from 0.27 on; Debian 12 has 0.26, which calls the
# key an error. That one message is let through on such a validator, and
# only there (packaging/README.md).
old_validator=$(dpkg-query -W -f='${Version}' desktop-file-utils 2>/dev/null || echo 0)
if dpkg --compare-versions "$old_validator" lt 0.27; then
    unknown="$entry: error: file contains key \"SingleMainWindow\" in group \"Desktop Entry\", but keys extending the format should start with \"X-\""
    if [ "$report" = "$unknown" ] && [ "$status" -eq 1 ]; then
        echo "desktop-file-validate $old_validator does not know SingleMainWindow yet; nothing else to say"
        report="" status=0
    fi
fi
[ "$status" -eq 0 ] && [ -z "$report" ] ||
    fail "desktop-file-validate exits with $status and says: $report"

key() { sed -n "s/^$1=//p" "$entry"; }

# Wayland desktops find a window's entry by the name the program announces.
announced=$(sed -n 's/.*setDesktopFileName(QStringLiteral("\([^"]*\)")).*/\1/p' "$source_dir/ui/app_setup.cpp")
[ -n "$announced" ] || fail "ui/app_setup.cpp: no setDesktopFileName(QStringLiteral(...)) call found"
[ "$announced" = "$app_id" ] ||
    fail "ui/app_setup.cpp announces the desktop file '$announced', the entry is '$app_id.desktop'"

[ "$(key Icon)" = "$app_id" ] || fail "Icon is '$(key Icon)', the installed icon is '$app_id'"
exec_line=$(key Exec)
[ "${exec_line%% *}" = "$binary" ] || fail "Exec runs '${exec_line%% *}', the installed binary is '$binary'"
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ -n "$(key 'Comment\[es\]')" ] || fail "no Spanish Comment"
# One window: docks offer no "new window" for it.
[ "$(key SingleMainWindow)" = true ] || fail "SingleMainWindow is '$(key SingleMainWindow)', want true"
# What a Spanish speaker types in a launcher's search.
IFS=';' read -r -a keywords <<<"$(key 'Keywords\[es\]')"
for word in calculadora resistencia "código de colores" ohm; do
    found=no
    for k in "${keywords[@]}"; do [ "$k" = "$word" ] && found=yes; done
    [ "$found" = yes ] || fail "Keywords[es] lacks '$word'"
done

[ "$failures" -eq 0 ] || exit 1
echo "desktop entry: ok"
