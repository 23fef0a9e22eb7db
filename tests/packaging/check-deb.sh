#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package from the build tree with CPack and checks its
# control fields, its dependencies as dpkg-shlibdeps found them, and every
# file it would put on the system.
# Usage: check-deb.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail
build=$1 version=$2
. "$(dirname "$0")/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -B keeps CPack's staging area in the scratch directory too, so two runs
# never share one.
if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi

arch=$(dpkg --print-architecture)
deb=$work/out/${binary}_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); CPack made: $(cd "$work/out" && echo *.deb)" >&2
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

# Only dpkg-shlibdeps writes the version floors; a hand-written list would
# lack them, or go stale when the program starts to use a newer library.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    found=no
    for clause in "${clauses[@]}"; do
        [[ "$clause" == "$library (>= "*")" ]] && found=yes
    done
    [ "$found" = yes ] || fail "Depends lacks '$library (>= ...)' from dpkg-shlibdeps"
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
check_tree "$work/root/usr" "the package"

doc=$work/root/usr/share/doc/$binary
# The newest entry of the changelog is the version being packaged.
newest=$(zcat "$doc/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[ "$newest" = "$version" ] || fail "changelog.gz starts with version '$newest', the package is '$version'"
# A machine-readable copyright file whose licences point at the texts Debian keeps.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the DEP-5 format"
for licence in GPL-3 CC0-1.0; do
    grep -q "/usr/share/common-licenses/$licence" "$doc/copyright" ||
        fail "copyright does not refer to /usr/share/common-licenses/$licence"
done

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): ok"
