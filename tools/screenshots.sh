#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the screenshots of docs/ from a build of the program, each on an X
# server and openbox of its own (tests/run-on-x.sh), the window driven from
# the keyboard as a person drives it:
#
#   screenshot.png       Amarillo, Violeta, Rojo, Dorado, then Calcular
#   screenshot-long.png  Blanco, Blanco, Blanco, Nada, then Calcular
#   screenshot-dark.png  as the first, under GNOME's Adwaita:dark
#                        (XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark,
#                        qt6-gtk-platformtheme) and openbox's dark Onyx
#
# Each picture is the window with its frame, cut out of the screen and
# tidied (tools/tidy-screenshot.sh). What draws them is pinned: fontconfig
# knows Liberation Sans and DejaVu Sans alone and gets no settings of the
# machine's, openbox has its Clearlooks theme (or Onyx) with DejaVu Sans in
# the title bar, GTK its font, and the locale is C.UTF-8. The same Debian
# packages then give the same pixels; tools/screenshots.sh --packages prints
# the versions of those that draw them, and the pictures go with a record
# of them, FOLDER/screenshots.txt (tests/themes/screenshots_test.sh draws
# the pictures of docs/ again where the versions are those, and compares).
#
# Usage: tools/screenshots.sh BINARY [FOLDER]   (FOLDER: docs/ of this tree)
#        tools/screenshots.sh --packages
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")

# The Debian packages whose versions decide the pixels: Qt and its gtk3
# platform theme, the font rasteriser and matcher, the fonts, the window
# manager with its themes, GTK with its Adwaita.
packages() {
    dpkg-query -W -f '${Package} ${Version}\n' libqt6gui6 libqt6widgets6 qt6-gtk-platformtheme \
        libfreetype6 libfontconfig1 fonts-liberation2 fonts-dejavu-core openbox libgtk-3-0 \
        2>/dev/null | sort
}

# --- One picture, inside run-on-x.sh -----------------------------------------

inside() {
    local name=$1 binary=$2 out=$3
    # shellcheck source=../tests/e2e/lib.sh
    . "$top/tests/e2e/lib.sh"

    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP DESKTOP_SESSION \
        KDE_FULL_SESSION KDE_SESSION_VERSION GTK_THEME QT_FONT_DPI QT_SCALE_FACTOR \
        QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    local config
    config=$(mktemp -d "${TMPDIR:-/tmp}/quembar-shots.XXXXXX")
    export XDG_CONFIG_HOME=$config
    local first middle last tolerance
    case $name in
        screenshot | screenshot-dark) first=4 middle=7 last=2 tolerance=2 ;;  # Amarillo Violeta Rojo Dorado
        screenshot-long) first=9 middle=9 last=9 tolerance=4 ;;              # Blanco Blanco Blanco Nada
        *) fail "no picture called $name" ;;
    esac
    if [ "$name" = screenshot-dark ]; then
        export XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark
    fi
    # GNOME's interface font, from GTK's own settings, as GTK has it by default.
    mkdir -p "$config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=DejaVu Sans 10\n' >"$config/gtk-3.0/settings.ini"

    start_app "$binary"
    wait_for_main_window
    wait_for_animation
    activate_main
    # The pointer away from the window, so that nothing is drawn hovered.
    xdotool mousemove 0 0
    # Each list from its first entry (Home) down to the colour; Calcular
    # from the keyboard, so that the focus ends on the button and no caret
    # blinks in a field of the picture.
    local row keys=()
    for row in "$first" "$middle" "$last" "$tolerance"; do
        keys+=(Home)
        for ((i = 0; i < row; i++)); do keys+=(Down); done
        keys+=(Tab)
    done
    press "${keys[@]}" space

    # The window with its frame, on the screen.
    local extents x y w h l r t b
    extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    read -r l r t b <<<"$extents"
    read -r x y w h < <(x_geometry "$main")
    local crop="$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))"
    _shot() { import -window root -crop "$crop" +repage "$work/$1.png"; }
    # Done when the results frame is drawn (its caption is ink on the
    # ground) and two pictures running are the same.
    _settled() {
        _shot now
        local corner ground
        corner=$(convert "$work/now.png" -format '%[hex:p{'$((l + 336))','$((t + 230))'}]' info:)
        ground=$(convert "$work/now.png" -format '%[hex:p{'$((l + 330))','$((t + 230))'}]' info:)
        [ "$corner" != "$ground" ] || return 1
        if [ -e "$work/before.png" ] &&
            [ "$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1 || true)" = 0 ]; then
            return 0
        fi
        mv "$work/now.png" "$work/before.png"
        return 1
    }
    wait_until "the results, drawn and still" _settled
    cp "$work/now.png" "$out/$name.png"
    "$here/tidy-screenshot.sh" "$out/$name.png" >/dev/null

    close_main
    wait_for_box
    answer_box Return
    finish_ok
    rm -rf "$config"
    echo "screenshots: $out/$name.png: $(identify -format '%wx%h' "$out/$name.png")"
}

if [ "${1:-}" = --packages ]; then
    packages
    exit 0
fi
if [ "${1:-}" = --inside ]; then
    shift
    inside "$@"
    exit 0
fi

[ $# -ge 1 ] || { echo "usage: tools/screenshots.sh BINARY [FOLDER] | --packages" >&2; exit 2; }
binary=$(realpath "$1")
out=$(realpath "${2:-$top/docs}")
[ -x "$binary" ] || { echo "screenshots: $binary is no program" >&2; exit 2; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ ! -e "$plugins/platformthemes/libqgtk3.so" ]; then
    echo "screenshots: no libqgtk3.so in $plugins/platformthemes (qt6-gtk-platformtheme," \
        "which tools/install-deps.sh installs)" >&2
    exit 77
fi

setup=$(mktemp -d "${TMPDIR:-/tmp}/quembar-shots-setup.XXXXXX")
trap 'rm -rf "$setup"' EXIT
# fontconfig with the two font families the window is drawn in and nothing
# else of the machine's: no user or system settings, a cache of its own.
cat >"$setup/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$setup/cache</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
EOF
export FONTCONFIG_FILE=$setup/fonts.conf
unset FONTCONFIG_PATH

# openbox with one theme and the title bar's font named.
openbox_config() {
    cat >"$setup/$1.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>$1</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>8</size><weight>bold</weight><slant>normal</slant></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>8</size><weight>bold</weight><slant>normal</slant></font>
  </theme>
</openbox_config>
EOF
    echo "$setup/$1.xml"
}

for name in screenshot screenshot-long screenshot-dark; do
    theme=Clearlooks
    [ "$name" = screenshot-dark ] && theme=Onyx
    QUEMBAR_OPENBOX_CONFIG=$(openbox_config "$theme") XVFB_SCREEN=1280x1024x24 \
        "$top/tests/run-on-x.sh" bash "$here/screenshots.sh" --inside "$name" "$binary" "$out"
done
# The header written here is the list's own: reuse 6 takes the lines that
# write it for this script's, closing quote and all, and cannot parse that
# licence. REUSE-IgnoreStart
{
    echo "# SPDX-FileCopyrightText: 2026 Ilvaneth"
    echo "# SPDX-License-Identifier: GPL-3.0-or-later"
    # REUSE-IgnoreEnd
    echo "#"
    echo "# The Debian packages that drew the screenshots beside this file, as"
    echo "# tools/screenshots.sh, which made them, found them."
    packages
} >"$out/screenshots.txt"
