#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# On X11 a desktop ties a window to its entry by the window's WM_CLASS; the
# entry's StartupWMClass has to be what Qt really sets, or the dock shows a
# stray icon beside the launcher's. Runs under run-on-x.sh.
# Usage: check-wm-class.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program=$1 entry=$2

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || { echo "FAIL: $entry has no StartupWMClass" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
if [ "$class" != "$wanted" ]; then
    echo "FAIL: the window's class is '$class', StartupWMClass is '$wanted'" >&2
    exit 1
fi
echo "WM_CLASS: ok ($class)"
