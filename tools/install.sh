#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the program from a build tree under a prefix, all of it or none of
# it. `cmake --install` copies file after file into the prefix and stops at
# the first that fails (a file it was never built, a folder it may not write
# to, a full disk), leaving what it had copied: a program without its manual
# pages, a menu entry whose icon is missing. Here the install is first laid
# out in a folder of its own (DESTDIR), where a tree that lacks anything
# fails before the prefix is touched; then each file goes into the prefix,
# whole (a copy beside it, renamed over it), and should one fail, every file
# already put in is taken out again, every file it replaced put back and
# every folder it made removed, so the prefix is as it was before.
#
# Usage: tools/install.sh BUILD_DIR PREFIX
#   e.g. tools/install.sh build/release ~/.local
#        sudo tools/install.sh build/release /usr/local
set -euo pipefail

usage() {
    echo "usage: tools/install.sh BUILD_DIR PREFIX" >&2
    exit 2
}
[ $# -eq 2 ] || usage
build=$1
prefix=$(realpath -m "$2")
say() { echo "install: $*" >&2; }

[ -f "$build/cmake_install.cmake" ] ||
    { say "$build is no configured build tree (cmake --preset release makes build/release)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-install.XXXXXX")
stage=$work/stage

# What has been done to the prefix, to be undone: files put where there were
# none, files replaced (their old selves kept under $work/old), folders made,
# and the copy under way.
added=() replaced=() made=() copying=""

undo() {
    local i rel ok=yes
    [ -z "$copying" ] || rm -f "$copying" || ok=no
    for ((i = ${#added[@]} - 1; i >= 0; i--)); do rm -f "$prefix/${added[$i]}" || ok=no; done
    for ((i = ${#replaced[@]} - 1; i >= 0; i--)); do
        rel=${replaced[$i]}
        cp -P --preserve=all "$work/old/$rel" "$prefix/$rel.quembar-install" &&
            mv -fT "$prefix/$rel.quembar-install" "$prefix/$rel" || ok=no
    done
    for ((i = ${#made[@]} - 1; i >= 0; i--)); do rmdir "${made[$i]}" || ok=no; done
    if [ "$ok" = yes ]; then
        say "nothing was installed: $prefix is as it was before"
    else
        say "$prefix could not be put back as it was; see the lines above"
    fi
}

finish() {
    local status=$?
    trap - EXIT INT TERM HUP
    if [ "$status" -ne 0 ] && { [ ${#added[@]} -gt 0 ] || [ ${#replaced[@]} -gt 0 ] ||
        [ ${#made[@]} -gt 0 ] || [ -n "$copying" ]; }; then
        undo
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The whole install, laid out apart from the prefix.
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >"$work/cmake.log" 2>&1; then
    cat "$work/cmake.log" >&2
    say "nothing was installed: $build lacks what it installs; cmake --build $build builds it"
    exit 1
fi
from=$stage$prefix
mapfile -t files < <(cd "$from" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { say "nothing was installed: $build installs no file"; exit 1; }

# make_folders DIR: makes DIR and the folders above it that are missing,
# noting each one it made.
make_folders() {
    local dir=$1 missing=()
    while [ ! -e "$dir" ] && [ ! -L "$dir" ]; do
        missing+=("$dir")
        dir=$(dirname "$dir")
    done
    local i
    for ((i = ${#missing[@]} - 1; i >= 0; i--)); do
        mkdir "${missing[$i]}" || return 1
        made+=("${missing[$i]}")
    done
    [ -d "$1" ] || { say "$1 is not a folder"; return 1; }
}

for rel in "${files[@]}"; do
    target=$prefix/$rel
    make_folders "$(dirname "$target")" || { say "cannot make the folder for $target"; exit 1; }
    if [ -d "$target" ] && [ ! -L "$target" ]; then
        say "$target is a folder, where the install puts a file"
        exit 1
    fi
    if [ -e "$target" ] || [ -L "$target" ]; then
        mkdir -p "$(dirname "$work/old/$rel")"
        cp -P --preserve=all "$target" "$work/old/$rel" || { say "cannot keep a copy of $target"; exit 1; }
        kind=replaced
    else
        kind=added
    fi
    copying=$target.quembar-install
    cp -P --preserve=mode,timestamps "$from/$rel" "$copying" || { say "cannot write $copying"; exit 1; }
    if [ "$kind" = added ]; then added+=("$rel"); else replaced+=("$rel"); fi
    mv -fT "$copying" "$target" || { say "cannot put $target in place"; exit 1; }
    copying=""
done

for rel in "${files[@]}"; do echo "installed: $prefix/$rel"; done
added=() replaced=() made=()
