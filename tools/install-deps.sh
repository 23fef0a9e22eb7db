#!/bin/sh
# Installs the Debian packages this project needs to build, run and test,
# and only those that are missing. Safe to run again and again.
set -eu

packages="
cmake ninja-build g++ pkg-config git clang-format
qt6-base-dev qt6-base-dev-tools
libgtest-dev libgmock-dev libbenchmark-dev
fonts-liberation2 fonts-dejavu-core
xvfb xauth openbox xdotool x11-utils imagemagick xclip wmctrl
clang libclang-rt-14-dev
desktop-file-utils appstream dpkg-dev file libxml2-utils
at-spi2-core dbus-daemon dbus-bin dbus-x11 python3-pyatspi
"

# The desktops tests (tests/desktops): headless compositors, their screenshot
# and input tools, and X and D-Bus access from Python. Test-only.
packages="$packages
weston xwayland sway grim wtype mutter gsettings-desktop-schemas
pipewire pipewire-bin wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
gstreamer1.0-plugins-base gstreamer1.0-plugins-good
python3-xlib python3-gi gir1.2-glib-2.0 libglib2.0-bin util-linux qt6-wayland
"

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -z "$missing" ]; then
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

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
