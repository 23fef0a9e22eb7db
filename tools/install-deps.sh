#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian packages this project needs, and only those that are
# missing. Safe to run again and again.
#
# Usage: tools/install-deps.sh [--print] [run|test]
#   run   what building and starting the program needs (tools/start.sh)
#   test  that and everything the test suite uses (tools/test.sh); the default
#   --print  only name the packages of the list, one a line
set -eu

# Build and run: the compiler, CMake, XCB (the window speaks to X11 window
# managers itself), Python for the build's converter of the pictures
# (tools/ppm_from_png.py), Qt with its platform plugins for X11 and Wayland
# (which Qt's libraries only recommend) and Spanish catalogue, and the font
# the window is laid out for.
run_packages="
cmake ninja-build g++ pkg-config libxcb1-dev python3
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-wayland qt6-translations-l10n
fonts-liberation2
"

# Everything the tests use besides: test libraries, a second font, X without
# a screen and a window manager with the tools that drive them, the
# sanitizers, the desktop's and Debian's own checkers, the AT-SPI bus, and
# headless compositors (weston, sway, mutter) with their screenshot and input
# tools and X and D-Bus access from Python, for the desktops tests; and the
# screen reader Orca, speaking through speech-dispatcher with espeak-ng, its
# sound going to libao's null driver, with the locale sources for building
# es_MX.UTF-8 (tests/a11y/orca_test.*).
test_packages="
git clang-format
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core
xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick xclip wmctrl
clang
desktop-file-utils appstream dpkg-dev file libxml2-utils reuse lintian
at-spi2-core dbus-daemon dbus-bin dbus-x11 python3-pyatspi
weston xwayland sway grim wtype mutter gsettings-desktop-schemas
pipewire pipewire-bin wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
gstreamer1.0-plugins-base gstreamer1.0-plugins-good
python3-xlib python3-gi gir1.2-glib-2.0 libglib2.0-bin util-linux
orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd libao4
locales
"
# X11 window managers for the desktops tests (tests/desktops/x11_wms.sh).
test_packages="$test_packages
i3 fluxbox fvwm xfwm4 icewm metacity awesome twm
kwin-x11 kwin-style-breeze
"
# MATE's marco, which aborts without the settings schemas, and KWin on
# Wayland, for its XWayland (tests/desktops/x11_wms.sh).
test_packages="$test_packages
marco mate-settings-daemon-common
kwin-wayland
"

# Packages whose names change from one release to the next, chosen by what
# the release provides rather than by its name:
# - the sanitizers' and libFuzzer's runtime of the release's own clang
#   (libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13),
#   which clang only recommends;
# - the formatter of the format test and the static analyser: version 19
#   where the release has it (Debian 12, 13 and unstable), else its own
#   clang's (21 on testing, which has no 19), which lays this code out as
#   19 does (tests/CMakeLists.txt);
# - KDE's platform theme, plasma-integration, where the release builds it
#   on Qt 6 (Debian 13; Debian 12's is for Qt 5): the farewell box's test
#   looks at the window under it.
# Each prints nothing when it cannot tell yet (no package lists), and is
# asked again after apt-get update.
clang_major() {
    major=$(dpkg-query -W -f='${Depends}' clang 2>/dev/null | sed -n 's/^clang-\([0-9][0-9]*\).*/\1/p')
    [ -n "$major" ] ||
        major=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
    echo "$major"
}
clang_runtime() {
    major=$(clang_major)
    [ -z "$major" ] || echo "libclang-rt-$major-dev"
}
has_package() {
    apt-cache policy "$1" 2>/dev/null | grep -q 'Candidate: [0-9]'
}
clang_tools() {
    if has_package clang-format-19 && has_package clang-tidy-19; then
        echo clang-format-19 clang-tidy-19
        return
    fi
    major=$(clang_major)
    [ -z "$major" ] || echo "clang-format-$major clang-tidy-$major"
}
kde_platform_theme() {
    if apt-cache depends plasma-integration 2>/dev/null | grep -q 'Depends: libqt6'; then
        echo plasma-integration
    fi
}
release_packages() {
    [ "$1" = test ] || return 0
    clang_runtime
    clang_tools
    kde_platform_theme
}
# The desktop themes the window is read under, and OCR in Spanish to read it
# (tests/themes): Qt's gtk3 platform theme with GNOME's extra themes, qt6ct.
test_packages="$test_packages
qt6-gtk-platformtheme gnome-themes-extra qt6ct tesseract-ocr tesseract-ocr-spa
"
# The Debian package built from its source package by the packaging tests
# (tests/packaging/build-debian-package.sh), in another time zone.
test_packages="$test_packages build-essential debhelper tzdata"

# --print LIST: the packages of LIST, one a line, and nothing installed.
print=0
if [ "${1:-}" = --print ]; then
    print=1
    shift
fi

case "${1:-test}" in
    run) packages=$run_packages ;;
    test) packages="$run_packages $test_packages" ;;
    *)
        echo "usage: tools/install-deps.sh [--print] [run|test]" >&2
        exit 2
        ;;
esac

if [ "$print" -eq 1 ]; then
    # shellcheck disable=SC2086
    printf '%s\n' $packages $(release_packages "${1:-test}")
    exit 0
fi

# The packages of the list ($1) that are not installed.
missing_of() {
    for p in $1; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) printf ' %s' "$p" ;;
        esac
    done
}

list=${1:-test}
missing=$(missing_of "$packages $(release_packages "$list")")
# Without package lists the clang runtime's name is not known yet.
unresolved=0
[ "$list" = test ] && [ -z "$(clang_runtime)" ] && unresolved=1

if [ -z "$missing" ] && [ "$unresolved" -eq 0 ]; then
    echo "install-deps: everything is installed"
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: need root or sudo to install:$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
missing=$(missing_of "$packages $(release_packages "$list")")
if [ "$list" = test ] && [ -z "$(clang_runtime)" ]; then
    echo "install-deps: this release has no package clang that depends on a clang-N" >&2
    exit 1
fi
[ -n "$missing" ] || { echo "install-deps: everything is installed"; exit 0; }
echo "install-deps: installing$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
