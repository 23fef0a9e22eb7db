#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads resistors the way a user does: picks with the keys and the mouse,
# Calcular, the results copied out of their boxes, the bands looked at on
# the screen; then closes the window and answers the farewell box.
# Usage (inside run-on-x.sh): reading_test.sh SCENARIO BINARY
set -euo pipefail
. "$(dirname "$0")/lib.sh"

scenario=$1
binary=$2

# Band colours as the colour code paints them.
readonly NEGRO=000000 CAFE=804000 ROJO=FF0000 NARANJA=FF8000 AMARILLO=FFFF00
readonly VERDE=008000 AZUL=0000FF VIOLETA=800080 BLANCO=FFFFFF DORADO=BC9734 PLATA=E0E0E0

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

    focus_list cmbcolor3
    press End
    expect_bands $AMARILLO $VIOLETA $BLANCO $PLATA
    press alt+c
    expect_results 47000000000 47000000 47000 "± 10%"

    focus_list cmbcolor1
    press Home
    focus_list cmbtolerancia
    press Next # PageDown runs past the end and stops at the last entry, Nada
    expect_bands $NEGRO $VIOLETA $BLANCO hidden
    press alt+c
    expect_results 7000000000 7000000 7000 "± 20%"

    # Calcular took the focus and reading the boxes moved it on again.
    focus_list cmbtolerancia
    press Prior # PageUp runs past the first entry and stops at Café
    focus_list cmbcolor2
    press Up Up # from Violeta two entries up: Verde
    expect_bands $NEGRO $VERDE $BLANCO $CAFE
    press alt+c
    expect_results 5000000000 5000000 5000 "± 1%"

    # Up on the first entry stays there and changes nothing: the first digit
    # is still 0 when the second changes.
    focus_list cmbcolor1
    press Up
    focus_list cmbcolor2
    press Down
    expect_bands $NEGRO $AZUL $BLANCO $CAFE
    press alt+c
    expect_results 6000000000 6000000 6000 "± 1%"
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

# Typing a name into a list's edit field, with or without Enter, and leaving
# the field, picks nothing: neither the band nor the next result changes.
typing_is_no_pick() {
    repeat 3 Down # Rojo
    expect_bands $ROJO $NEGRO $NEGRO $DORADO
    press ctrl+a
    xdotool type --delay 20 'Azul'
    press Return Tab
    xdotool type --delay 20 'Blanco'
    press Tab
    press ctrl+a
    xdotool type --delay 20 'Café'
    press Return
    focus_list cmbtolerancia
    press ctrl+a
    xdotool type --delay 20 'Nada'
    press Return
    expect_bands $ROJO $NEGRO $NEGRO $DORADO
    press alt+c
    expect_results 20 0.02 0.00002 "± 5%"

    # The tolerance box can be typed in, but the next Calcular writes it anew.
    click_control TxtTol
    press ctrl+a
    xdotool type --delay 20 'cualquier cosa'
    press alt+c
    expect_results 20 0.02 0.00002 "± 5%"
}

# The decimal separator is the user's, from the locale.
decimal_comma() {
    repeat 4 Down # Naranja
    press Tab
    repeat 4 Down
    expect_bands $NARANJA $NARANJA $NEGRO $DORADO
    press alt+c
    expect_results 33 0,033 0,000033 "± 5%"

    focus_list cmbcolor1
    press Down # Amarillo
    focus_list cmbcolor2
    repeat 4 Down # Violeta
    focus_list cmbcolor3
    repeat 3 Down # Rojo
    expect_bands $AMARILLO $VIOLETA $ROJO $DORADO
    press alt+c
    expect_results 4700 4,7 0,0047 "± 5%"
}

case $scenario in
    keyboard | mouse | typing_is_no_pick) ;;
    decimal_comma) export APP_LOCALE=es_ES.UTF-8 ;; # read by start_app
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
