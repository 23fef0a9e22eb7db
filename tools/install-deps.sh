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

# The screen reader for the end-to-end test with Orca (tests/a11y/orca_test.*):
# Orca speaking through speech-dispatcher with espeak-ng, sound to libao's
# null driver, and the locale sources for building es_MX.UTF-8.
packages="$packages
orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd libao4
locales util-linux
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
