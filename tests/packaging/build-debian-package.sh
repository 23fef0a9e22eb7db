#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the Debian source package from git and builds it twice with
# dpkg-buildpackage, as two machines would, each from its own unpacking of the
# .dsc. What differs between the two builds:
#   umask            022               002
#   build path       OUT/a/<pkg>       OUT/b/elsewhere/deeper/<pkg>
#   time zone        UTC               Pacific/Kiritimati (UTC+14)
#   locale           C.UTF-8           es_ES.UTF-8 (made here with localedef; C without it)
#   HOME             OUT/a/home        OUT/b/home
#   parallel jobs    2                 1
# Leaves OUT/a/ with the .dsc, the .changes and the .debs of the full build
# (source and binary), and the .debs of the second in OUT/b/, for the checks
# that judge and compare them.
# Usage: build-debian-package.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1 out=$2
for tool in dpkg-buildpackage dpkg-source dh git xz; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "FAIL: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out/source" "$out/a/home" "$out/b/elsewhere/deeper" "$out/b/home" "$out/b/locale"
# dpkg-buildpackage takes the time from debian/changelog; one handed in from
# outside would hide whether it does.
unset SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS MAKEFLAGS

orig=$("$source_dir/packaging/make-orig-tarball.sh" "$out/source")
tar -C "$out/source" -xf "$orig"
(cd "$out/source" && dpkg-source -b quembar-tarvolin-*/) >"$out/source.log" 2>&1 ||
    { cat "$out/source.log" >&2; echo "FAIL: dpkg-source -b" >&2; exit 1; }
dsc=$(echo "$out/source"/*.dsc)

locale_b=C
if command -v localedef >/dev/null 2>&1 &&
    localedef -i es_ES -f UTF-8 "$out/b/locale/es_ES.UTF-8" >/dev/null 2>&1; then
    locale_b=es_ES.UTF-8
fi

# build NAME UNPACK_DIR UMASK JOBS DPKG_BUILDPACKAGE_OPTION [VAR=VALUE...]
build() {
    local name=$1 dir=$2 mask=$3 jobs=$4 what=$5
    shift 5
    (
        umask "$mask"
        cd "$(dirname "$dir")"
        dpkg-source -x "$dsc" "$(basename "$dir")" &&
            cd "$dir" &&
            env HOME="$out/$name/home" DEB_BUILD_OPTIONS="parallel=$jobs" "$@" \
                dpkg-buildpackage -us -uc "$what"
    ) >"$out/$name.log" 2>&1 || {
        tail -n 60 "$out/$name.log" >&2
        echo "FAIL: dpkg-buildpackage ($name build)" >&2
        exit 1
    }
}

build a "$out/a/quembar-tarvolin" 022 2 -F TZ=UTC LC_ALL=C.UTF-8
build b "$out/b/elsewhere/deeper/quembar-tarvolin" 002 1 -b \
    TZ=Pacific/Kiritimati LOCPATH="$out/b/locale" LC_ALL="$locale_b" LANG="$locale_b"
mv "$out/b/elsewhere/deeper"/*.deb "$out/b/"
echo "built in $out/a and $out/b (second build: umask 002, TZ=Pacific/Kiritimati, LC_ALL=$locale_b)"
