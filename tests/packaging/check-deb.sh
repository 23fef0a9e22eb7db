#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as dpkg-buildpackage made it: its control fields, its
# dependencies as dpkg-shlibdeps found them, and every file it would put on
# the system.
# Usage: check-deb.sh SOURCE_DIR DIR  (DIR: the .debs of one build)
set -euo pipefail
source_dir=$1 dir=$2
. "$(dirname "$0")/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package's version is the newest entry of debian/changelog: the
# project's version and a Debian revision.
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$source_dir/CMakeLists.txt" | head -n1)
[[ "$version" == "$upstream"-[0-9]* ]] ||
    fail "debian/changelog is at '$version', not the project's $upstream with a Debian revision"
arch=$(dpkg --print-architecture)
deb=$dir/${binary}_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb") in $dir: $(cd "$dir" && echo *.deb)" >&2
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = "$binary" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', want '$version'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', want '$arch'"
maintainer_form='^[^<]+ <[^@>]+@[^>]+>$'
[[ "$(field Maintainer)" =~ $maintainer_form ]] ||
    fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
[ -n "$(field Section)" ] || fail "no Section"
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 2 ] ||
    fail "Description has no text beyond its synopsis"

depends=$(field Depends)
echo "Depends: $depends"
IFS=',' read -r -a clauses <<<"$depends"
clauses=("${clauses[@]# }")

# dpkg-shlibdeps names the package of every library the binary links, by
# whatever name this release gives it (libqt6core6 or libqt6core6t64), and
# writes the version floors; a hand-written list would lack them, or go
# stale when the program starts to use a newer library. Which packages those
# are is asked of dpkg here, from the libraries themselves.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/$binary >"$work/program"
for soname in $(readelf -d "$work/program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # The file this machine loads, and the package that has it; on a merged
    # /usr, dpkg may know it by its /lib or its /usr/lib name.
    path=$(ldd "$work/program" | awk -v so="$soname" '$1 == so {print $3}')
    owner=""
    for name in "$path" "${path#/usr}" "/usr$path"; do
        [ -n "$path" ] || break
        if found_in=$(dpkg -S "$name" 2>/dev/null); then
            owner=$(sed 's/[:,].*//' <<<"$found_in")
            break
        fi
    done
    if [ -z "$owner" ] || [ "$(wc -l <<<"$owner")" -ne 1 ]; then
        fail "cannot tell which one package has $soname ('$path'): '$(echo $owner)'"
        continue
    fi
    found=""
    for clause in "${clauses[@]}"; do
        case "$clause" in
            "$owner") found=bare ;;
            "$owner (>= "*")") found=floor ;;
        esac
    done
    if [ -z "$found" ]; then
        fail "Depends lacks $owner for $soname, which dpkg-shlibdeps names"
    elif [ "$found" = bare ] && [[ "$soname" =~ ^lib(c|stdc\+\+|Qt6[A-Za-z]+)\.so ]]; then
        # The C and C++ run-times and Qt state in their shlibs from which
        # version on they have what a program built against them uses.
        fail "Depends has $owner for $soname without the version floor dpkg-shlibdeps writes"
    fi
done
# has_clause LIST NAME: whether the relation list (a field's clauses) names NAME.
has_clause() {
    local name=$2 clause
    local -a list
    IFS=',' read -r -a list <<<"$1"
    for clause in "${list[@]}"; do
        clause=${clause# }
        [ "${clause%% *}" = "$name" ] && return 0
    done
    return 1
}
has_clause "$depends" qt6-qpa-plugins || fail "Depends lacks qt6-qpa-plugins, without which Qt opens no window"
has_clause "$depends" fonts-liberation2 ||
    fail "Depends lacks fonts-liberation2, the font the window is laid out for"
recommends=$(field Recommends)
echo "Recommends: $recommends"
for name in qt6-wayland qt6-translations-l10n; do
    has_clause "$recommends" "$name" || fail "Recommends lacks $name"
done
# Debian wants the description in English; the Spanish one is in the AppStream
# data. Spanish would show itself in its accents and its ñ.
LC_ALL=C grep -q '[^ -~]' <<<"$description" && fail "Description has non-ASCII text: $description"

# Every dependency is met on this machine, which has just built and run the
# program: an apt install of the package here needs nothing new, and a name
# that no package has would show up as unmet.
relation='^ *([^ (]+) *(\(([<>=]+) *([^)]+)\))? *$'
for clause in "${clauses[@]}"; do
    met=no
    IFS='|' read -r -a choices <<<"$clause"
    for choice in "${choices[@]}"; do
        if ! [[ "$choice" =~ $relation ]]; then
            fail "cannot read the dependency '$choice'"
            continue
        fi
        name=${BASH_REMATCH[1]} op=${BASH_REMATCH[3]} floor=${BASH_REMATCH[4]}
        installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' "$name" 2>/dev/null || true)
        [[ "$installed" == ii* ]] || continue
        if [ -z "$op" ] || dpkg --compare-versions "${installed##* }" "$op" "$floor"; then
            met=yes
        fi
    done
    [ "$met" = yes ] || fail "dependency '$clause' is not met on this machine"
done

# Ownership and modes as dpkg will leave them on the system.
while read -r mode owner _ _ _ path _; do
    case "$mode" in
        d*) want=drwxr-xr-x ;;
        *) if [ "$path" = "./usr/bin/$binary" ]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, want $want"
    [ "$owner" = root/root ] || fail "$path belongs to $owner, want root/root"
done < <(dpkg-deb -c "$deb")

dpkg-deb -x "$deb" "$work/root"
top=$(cd "$work/root" && echo *)
[ "$top" = usr ] || fail "the package installs outside /usr: $top"
package_files="share/doc/$binary/copyright share/doc/$binary/changelog.gz
share/doc/$binary/changelog.Debian.gz share/lintian/overrides/$binary"
man_ending=.gz
check_tree "$work/root/usr" "the package"

doc=$work/root/usr/share/doc/$binary
# The newest entries of the changelogs are the versions being packaged: the
# project's own, and Debian's with its revision.
newest() { zcat "$1" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p'; }
[ "$(newest "$doc/changelog.gz")" = "$upstream" ] ||
    fail "changelog.gz starts with version '$(newest "$doc/changelog.gz")', the project is at '$upstream'"
[ "$(newest "$doc/changelog.Debian.gz")" = "$version" ] ||
    fail "changelog.Debian.gz starts with version '$(newest "$doc/changelog.Debian.gz")', the package is '$version'"
# A machine-readable copyright file whose licences point at the texts Debian keeps.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the DEP-5 format"
for licence in GPL-3 CC0-1.0; do
    grep -q "/usr/share/common-licenses/$licence" "$doc/copyright" ||
        fail "copyright does not refer to /usr/share/common-licenses/$licence"
done

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): ok"
