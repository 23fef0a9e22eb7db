#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads resistors the way a user does on a real X server: picks with real
# keys and the pointer, Calcular, the results copied out of their boxes
# through the clipboard, the bands and values looked at on the screen; then
# closes the window through the window manager and answers the farewell box.
# What each key and pick does is tested in tests/ui; this is about the
# program as a desktop delivers input to it and shows its output.
# Usage (inside run-on-x.sh): reading_test.sh SCENARIO BINARY
set -euo pipefail
. "$(dirname "$0")/lib.sh"

scenario=$1
binary=$2

# Band colours as the colour code paints them (tests/design.txt), RRGGBB.
band() { local c=${DESIGN[band.$1]}; echo "${c#\#}"; }
NEGRO=$(band Negro) CAFE=$(band Café) ROJO=$(band Rojo) AMARILLO=$(band Amarillo)
VERDE=$(band Verde) VIOLETA=$(band Violeta) BLANCO=$(band Blanco)
DORADO=$(band Dorado) PLATA=$(band Plata)
readonly NEGRO CAFE ROJO AMARILLO VERDE VIOLETA BLANCO DORADO PLATA

# The closed list with the focus picks with the arrow, Page, Home and End
# keys; the focus starts in the first list and Tab walks the four in order.
keyboard() {
    repeat 5 Down # Negro is the first Down, Amarillo the fifth
    press Tab
    repeat 8 Down
    press Tab
    repeat 3 Down
    press Tab
    repeat 4 Down
    expect_bands $AMARILLO $VIOLETA $ROJO $PLATA
    press alt+c
    expect_results 4700 4.7 0.0047 "± 10%"

    # Nada, the last tolerance, uncovers the body beneath the fourth band.
    focus_list cmbtolerancia
    press End
    expect_bands $AMARILLO $VIOLETA $ROJO hidden
    press alt+c
    expect_results 4700 4.7 0.0047 "± 20%"
}

# A click on the arrow opens the list; a click on an entry picks it.
mouse() {
    pick_with_mouse cmbcolor1 1
    pick_with_mouse cmbcolor2 0
    pick_with_mouse cmbcolor3 5
    pick_with_mouse cmbtolerancia 1
    expect_bands $CAFE $NEGRO $VERDE $ROJO
    click_control cmdcalcular
    expect_results 1000000 1000 1 "± 2%"

    pick_with_mouse cmbcolor3 0
    pick_with_mouse cmbtolerancia 4
    expect_bands $CAFE $NEGRO $NEGRO hidden
    click_control cmdcalcular
    expect_results 10 0.01 0.00001 "± 20%"

    # A hidden band comes back with the next tolerance that has a colour.
    pick_with_mouse cmbtolerancia 2
    expect_bands $CAFE $NEGRO $NEGRO $DORADO
    click_control cmdcalcular
    expect_results 10 0.01 0.00001 "± 5%"
}

# The longest results are seen whole: the ink of each box's text starts and
# ends inside the box, clear of its edges, and sits in its middle. A box
# that clips its text, or scrolls it to the caret, has ink up to the edge of
# the line it draws in, 2 pixels inside the box.
expect_whole() {
    local name span first last w margin=3 deadline
    deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
    for name in "$@"; do
        read -r _ _ w _ <<<"${CONTROL[$name]}"
        until span=$(ink_span "$name") && [ "$span" != none ]; do
            [ "$(now_ms)" -lt "$deadline" ] || fail "$name shows no text"
            sleep 0.05
        done
        read -r first last <<<"$span"
        [ "$first" -ge "$margin" ] && [ "$last" -le $((w - 1 - margin)) ] ||
            fail "$name: text ink in columns $first-$last of 0-$((w - 1)), cut at an edge"
        # The glyphs' own side bearings and the caret's pixel put the ink
        # of a centred text up to a few pixels off the box's middle.
        local off=$((first - (w - 1 - last)))
        [ "${off#-}" -le 4 ] || fail "$name: text ink in columns $first-$last of 0-$((w - 1)), off centre"
        note "$name: ink in columns $first-$last of 0-$((w - 1))"
    done
}

long_values() {
    press End Tab End Tab End # Blanco, Blanco, Blanco
    expect_bands $BLANCO $BLANCO $BLANCO $DORADO
    press alt+c
    expect_whole txtO TxtKO TxtMO TxtTol
    cp "$work/screen.png" "${QUEMBAR_E2E_SHOTS:-$work}/blanco-blanco-blanco.png" 2>/dev/null || true
    expect_results 99000000000 99000000 99000 "± 5%"

    focus_list cmbcolor1
    press Home Down # Café
    focus_list cmbcolor2
    press Home # Negro
    focus_list cmbcolor3
    press Home Down Down Down Down Down Down Down # Violeta
    expect_bands $CAFE $NEGRO $VIOLETA $DORADO
    press alt+c
    # Reading the boxes above selected their text; this picture is taken
    # after a click elsewhere has cleared that.
    click_at 20 440
    expect_whole txtO TxtKO TxtMO
    cp "$work/screen.png" "${QUEMBAR_E2E_SHOTS:-$work}/cafe-negro-violeta.png" 2>/dev/null || true
    expect_results 100000000 100000 100 "± 5%"
}

case $scenario in
    keyboard | mouse | long_values) ;;
    *)
        echo "unknown scenario: $scenario" >&2
        exit 2
        ;;
esac

start_app "$binary"
wait_for_main_window
wait_for_animation
activate_main
expect_bands $NEGRO $NEGRO $NEGRO $DORADO
"$scenario"

close_main
wait_for_box
answer_box Return
finish_ok
