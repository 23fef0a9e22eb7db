# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window as designed, read from design.txt beside this file into DESIGN
# (key: value), with the pixel figures the shell tests work in. Sourced.

declare -gA DESIGN=()
_design_read() {
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in '#'* | '') continue ;; esac
        DESIGN[${line%%=*}]=${line#*=}
    done <"$(dirname "${BASH_SOURCE[0]}")/design.txt"
}
_design_read

# design_client_rect NAME: the control's rectangle in the client area, in
# pixels at scale 1: "x y width height"; a child of the frame is moved by the
# frame's corner.
design_client_rect() {
    local px=${DESIGN[twips_per_pixel]} x y w h fx=0 fy=0 child
    read -r x y w h <<<"${DESIGN[rect.$1]}"
    for child in ${DESIGN[in_frame]}; do
        [ "$child" = "$1" ] && read -r fx fy _ <<<"${DESIGN[rect.tabla]}"
    done
    echo "$(((x + fx) / px)) $(((y + fy) / px)) $((w / px)) $((h / px))"
}

# The outer height the unroll ends at, in pixels at scale 1, with no
# rounding on the way: the first whole pixel at or past the stop.
readonly DESIGN_FINAL_OUTER_HEIGHT=$(((DESIGN[unroll.stop] + DESIGN[twips_per_pixel] - 1) / DESIGN[twips_per_pixel]))
