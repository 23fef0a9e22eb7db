#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# tools/install.sh, the install from a build tree that packaging/README.md
# gives, installs all of the program or none of it:
#   - into a new prefix, every file, each judged as packaging.install judges it;
#   - again over that, the same files;
#   - into a prefix where one file cannot go (a file stands where the
#     metainfo's folder must be, which only shows once the files before it
#     are in), over an older install and into an otherwise new prefix: it
#     fails, and the prefix is byte for byte, mode for mode, as before;
#   - from a tree configured but never built: it fails, and the prefix is
#     not made.
# Usage: check-install-script.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
. "$(dirname "$0")/layout.sh"
install=$source_dir/tools/install.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything under a folder: each path, its kind, mode and content.
snapshot() {
    (cd "$1" && find . -printf '%p %y %m\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}

# run_install NAME PREFIX: tools/install.sh from the build tree; its status
# in $status, what it said in $work/NAME.log.
run_install() {
    status=0
    bash "$install" "${3:-$build}" "$2" >"$work/$1.log" 2>&1 || status=$?
}

# 1. A new prefix.
prefix=$work/new/usr
run_install new "$prefix"
if [ "$status" -ne 0 ]; then
    cat "$work/new.log" >&2
    fail "into a new prefix: status $status"
else
    check_tree "$prefix" "the installation by tools/install.sh"
fi
snapshot "$prefix" >"$work/installed"

# 2. Once more over it.
run_install again "$prefix"
[ "$status" -eq 0 ] || { cat "$work/again.log" >&2; fail "over an install: status $status"; }
snapshot "$prefix" >"$work/again"
cmp -s "$work/installed" "$work/again" || fail "an install over an install changed it: $(diff "$work/installed" "$work/again" | head -n 5)"

# 3. A prefix where the metainfo cannot go, after the files before it in.
blocked() {
    local name=$1 prefix=$2
    rm -rf "$prefix/share/metainfo"
    mkdir -p "$prefix/share"
    echo "not a folder" >"$prefix/share/metainfo"
    snapshot "$prefix" >"$work/$name.before"
    run_install "$name" "$prefix"
    [ "$status" -ne 0 ] || fail "$name: the install did not fail"
    grep -q "nothing was installed" "$work/$name.log" || fail "$name: it does not say so: $(cat "$work/$name.log")"
    snapshot "$prefix" >"$work/$name.after"
    cmp -s "$work/$name.before" "$work/$name.after" ||
        fail "$name: a failed install left the prefix changed: $(diff "$work/$name.before" "$work/$name.after" | head -n 8)"
}
# Over an older install, whose files are not this build's.
echo "an older build" >>"$prefix/bin/$binary"
chmod 700 "$prefix/bin/$binary"
echo "an older page" >"$prefix/share/man/man1/$binary.1"
blocked "over an older install" "$prefix"
blocked "into a new prefix" "$work/blocked/usr"
[ "$(cd "$work/blocked/usr" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = "./share ./share/metainfo " ] ||
    fail "into a new prefix: a failed install left folders behind: $(cd "$work/blocked/usr" && find .)"

# 4. A tree configured and never built.
if ! (cd "$source_dir" && cmake -S . -B "$work/unbuilt" -G Ninja -DBUILD_TESTING=OFF \
    -DQUEMBAR_REPRODUCIBLE=OFF) >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    fail "cannot configure a tree to leave unbuilt"
else
    run_install unbuilt "$work/unbuilt-prefix/usr" "$work/unbuilt"
    [ "$status" -ne 0 ] || fail "from an unbuilt tree: the install did not fail"
    grep -qF "cmake --build $work/unbuilt" "$work/unbuilt.log" ||
        fail "from an unbuilt tree: it does not say how to build it: $(tail -n 3 "$work/unbuilt.log")"
    [ ! -e "$work/unbuilt-prefix" ] || fail "from an unbuilt tree: it made $(cd "$work/unbuilt-prefix" && find .)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "tools/install.sh: all or nothing"
