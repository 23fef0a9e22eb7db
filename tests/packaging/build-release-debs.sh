#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package twice from the release preset, as two people would
# from the same commit: once from the source tree, once from a copy of it made
# just now (another path, other file times), in two build trees, with another
# time zone and locale. Both with the usual umask 022: CPack 3.25 gives the
# directories it makes and the members of the .deb the modes the umask leaves
# (see packaging/README.md). Leaves OUT/a.deb and OUT/b.deb for the checks
# that compare them, read them with lintian and judge the binary.
# Usage: build-release-debs.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1 out=$2
umask 022

rm -rf "$out"
mkdir -p "$out"
# Neither build sees SOURCE_DATE_EPOCH while it compiles and packages: the
# release preset takes it at configure time, from the last commit in the
# source tree, and hands it on to rcc and CPack itself. The copy has no
# history, so it is told the same time in its configure step alone.
given=()
[ -n "${SOURCE_DATE_EPOCH:-}" ] && given=(SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH")
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
unset SOURCE_DATE_EPOCH
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

# build NAME SOURCE [VAR=VALUE...]: configures SOURCE in OUT/NAME with the
# variables in its environment, then builds and packages it.
build() {
    local name=$1 source=$2 tree=$out/$1
    shift 2
    {
        env "$@" cmake -S "$source" -B "$tree" --preset release -DQUEMBAR_BUILD_TESTS=OFF &&
            cmake --build "$tree" -j "$jobs" &&
            (cd "$tree" && cpack -G DEB -B "$tree/package")
    } >"$out/$name.log" 2>&1 || {
        cat "$out/$name.log" >&2
        echo "FAIL: release build $name" >&2
        exit 1
    }
    local debs=("$tree"/package/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: $name made no single .deb" >&2; exit 1; }
    mv "${debs[0]}" "$out/$name.deb"
}

build a "$source_dir" "${given[@]}"
grep -q "SOURCE_DATE_EPOCH for the build and the package: $epoch$" "$out/a.log" ||
    { echo "FAIL: the release configure did not take the time of the last commit ($epoch)" >&2; exit 1; }

copy=$out/elsewhere/quembar-tarvolin
mkdir -p "$copy"
# What git would check out: the tracked files and the new ones not ignored.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | (cd "$copy" && tar -xmf -)
(
    export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=es_ES.UTF-8
    build b "$copy" SOURCE_DATE_EPOCH="$epoch"
)
echo "built $out/a.deb and $out/b.deb (SOURCE_DATE_EPOCH=$epoch)"
