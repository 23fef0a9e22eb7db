#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window under one desktop theme, read from screenshots as a person reads
# it: one start of the program, with the results shown, a list opened, a
# context menu opened and the farewell box, each state pictured once and
# handed to readable.py, which measures every text's ink against its ground.
# The desktop's interface font is 12 points wherever the theme carries one.
# Usage (inside run-on-x.sh): theme_test.sh THEME BINARY QT_PLUGIN_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/lib.sh
. "$here/../e2e/lib.sh"

theme=$1 binary=$2 plugins=$3
command -v python3 >/dev/null || { echo "themes: python3 is missing" >&2; exit 2; }

shots=$(mktemp -d "${TMPDIR:-/tmp}/quembar-themes.XXXXXX")
cleanup() {
    cleanup_app
    # QUEMBAR_THEME_SHOTS: a folder to keep the screenshots in, to look at.
    if [ -n "${QUEMBAR_THEME_SHOTS:-}" ]; then
        mkdir -p "$QUEMBAR_THEME_SHOTS"
        for f in "$shots"/*.png; do
            [ -e "$f" ] && cp "$f" "$QUEMBAR_THEME_SHOTS/$theme-$(basename "$f")"
        done
    fi
    rm -rf "$shots"
}
trap cleanup EXIT

skip() {
    echo "themes: SKIPPED: $*"
    exit 77
}
# need_plugin FILE WHENCE: the platform theme plugin, or a skip that says
# where it comes from.
need_plugin() {
    [ -e "$plugins/platformthemes/$1" ] || skip "no $1 in $plugins/platformthemes ($2)"
}

# Nothing of the machine's own desktop may leak in.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP DESKTOP_SESSION \
    KDE_FULL_SESSION KDE_SESSION_VERSION GTK_THEME QT_FONT_DPI QT_SCALE_FACTOR
export XDG_CONFIG_HOME="$shots/config"
mkdir -p "$XDG_CONFIG_HOME"

# A GNOME desktop as Qt finds it: the gtk3 platform theme, a GTK theme, and
# GNOME's larger interface font from GTK's own settings.
gnome() {
    need_plugin libqgtk3.so "qt6-gtk-platformtheme, which tools/install-deps.sh installs"
    export XDG_CURRENT_DESKTOP=GNOME GTK_THEME=$1
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-font-name=DejaVu Sans 12\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
}

# qt6ct with a dark colour scheme of the test's own and a 12-point font.
qt6ct_dark() {
    need_plugin libqt6ct.so "qt6ct, which tools/install-deps.sh installs"
    export QT_QPA_PLATFORMTHEME=qt6ct
    local dir="$XDG_CONFIG_HOME/qt6ct"
    mkdir -p "$dir/colors"
    # The 21 colour roles in QPalette's order: WindowText, Button, Light,
    # Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window, Shadow,
    # Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole,
    # ToolTipBase, ToolTipText, PlaceholderText.
    local colours="#ffe6e6e6, #ff3a3a3a, #ff5a5a5a, #ff4a4a4a, #ff1a1a1a, #ff2a2a2a, #ffe6e6e6,
#ffffffff, #ffe6e6e6, #ff1e1e1e, #ff2b2b2b, #ff000000, #ff3d7ab8, #ffffffff, #ff7ab8ff,
#ffc08cff, #ff262626, #ff000000, #ff1e1e1e, #ffe6e6e6, #ff9a9a9a"
    colours=${colours//$'\n'/ }
    {
        echo '[ColorScheme]'
        echo "active_colors=$colours"
        echo "inactive_colors=$colours"
        echo "disabled_colors=$colours"
    } >"$dir/colors/dark.conf"
    cat >"$dir/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=$dir/colors/dark.conf
custom_palette=true
standard_dialogs=default
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF
}

# KDE's Breeze Dark through Plasma's own platform theme, with a 12-point
# interface font. Plasma's platform theme for Qt 6 is Debian 13's
# plasma-integration; Debian 12 has it for Qt 5 only.
breeze_dark() {
    need_plugin KDEPlasmaPlatformTheme6.so "plasma-integration on Debian 13; Debian 12 has none for Qt 6"
    local scheme=/usr/share/color-schemes/BreezeDark.colors
    [ -r "$scheme" ] || skip "no $scheme (breeze)"
    export QT_QPA_PLATFORMTHEME=kde XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
    awk '{ print } /^\[General\]$/ { print "font=DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1" }' \
        "$scheme" >"$XDG_CONFIG_HOME/kdeglobals"
}

case $theme in
    default) ;;
    adwaita) gnome Adwaita ;;
    adwaita_dark) gnome Adwaita:dark ;;
    high_contrast) gnome HighContrast ;;
    high_contrast_inverse) gnome HighContrastInverse ;;
    qt6ct_dark) qt6ct_dark ;;
    breeze_dark) breeze_dark ;;
    *) fail "unknown theme $theme" ;;
esac

# shot NAME WINDOW: the window as it is on the screen, without its frame.
shot() { import -window "$2" "$shots/$1.png"; }

# Whether the screen shows the results frame: its caption has been drawn on
# the window, so the frame's left edge is no longer the window's ground.
_frame_shown() {
    local corner ground
    corner=$(convert "$shots/probe.png" -format '%[hex:p{336,230}]' info:)
    ground=$(convert "$shots/probe.png" -format '%[hex:p{330,230}]' info:)
    [ "$corner" != "$ground" ]
}
_results_up() {
    shot probe "$main"
    _frame_shown
}

start_app "$binary"
wait_for_main_window
wait_for_animation
activate_main
# Calcular pressed from the keyboard, so that the focus leaves the lists and
# no caret blinks in a field of the picture.
press Tab Tab Tab Tab space
wait_until "the results frame" _results_up
shot window "$main"

# The first list, whose field is white by design, opened: its entries are
# the desktop's.
open_list cmbcolor1
shot list "$popup"
press Escape
wait_until "the list to close" _popup_closed

# The context menu of a result box, with its text selected so that each of
# the menu's entries can be used, and so must be read.
click_control txtO
press ctrl+a
xdotool click 3
popup=""
wait_until "the context menu" _popup_open
shot menu "$popup"
press Escape
wait_until "the context menu to close" _popup_closed

close_main
wait_for_box
shot farewell "$box"
answer_box Return
finish_ok

python3 -I "${READABLE:-$here/readable.py}" "$theme" "$shots"
