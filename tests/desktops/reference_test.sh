#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Calcular" as the program draws it, cut from its window on Xvfb with
# openbox, for the desktop tests to look for on their screens. The button is
# drawn by the program itself, so it is the same picture everywhere at scale 1.
# Usage (inside run-on-x.sh): reference_test.sh BINARY OUT.ppm
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

binary=$1 out=$2
compositor=openbox x_mode=x11
need xdotool xwininfo import convert
start_app "$binary"
_client_known() {
    client=$(main_client)
    [ -n "$client" ]
}
wait_until_still "the window to stop growing" client _client_known
read -r cx cy cw ch <<<"$client"
[ "$ch" -ge $((BUTTON_Y + BUTTON_H)) ] || fail "on openbox the client area is only $ch px tall"
screenshot openbox
cut_button "$work/openbox.png" "$cx" "$cy" "$work/button.ppm"
# A button is more than one colour: an empty cut would find anything.
colours=$(convert "$work/button.ppm" -format '%k' info:)
[ "$colours" -ge 20 ] || fail "the cut at $cx,$cy has only $colours colours: no button there"
mv "$work/button.ppm" "$out"
note "reference button cut at client $cx,$cy ($colours colours) into $out"
