# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the install and package checks (bash): what a complete installation
# holds, and how each kind of installed file is judged. Sourced, not run.

app_id=io.github.ilvaneth.QuembarTarvolin
binary=quembar-tarvolin
icon_sizes="16 32 48 64 128 256"

# What only the Debian package has besides: the copyright file, the
# changelogs and the lintian overrides. check-deb.sh sets it, and the
# manual pages' ending: debhelper compresses them, the install leaves them
# as written.
package_files=""
man_ending=""

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file under the prefix, relative to it, sorted. A file that is not
# here is missing from the installation; one that is here and not in the list
# is a stray (a static library, a test, a header) that nobody meant to ship.
expected_files() {
    {
        echo "bin/$binary"
        echo "share/applications/$app_id.desktop"
        echo "share/metainfo/$app_id.metainfo.xml"
        for size in $icon_sizes; do
            echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$app_id.svg"
        echo "share/man/man1/$binary.1$man_ending"
        echo "share/man/es/man1/$binary.1$man_ending"
        for file in $package_files; do echo "$file"; done
    } | LC_ALL=C sort
}

# Compares a list of relative paths on stdin with expected_files. Needs the
# caller's scratch directory in $work.
check_file_list() {
    local what=$1 missing extra
    LC_ALL=C sort >"$work/actual-files"
    expected_files >"$work/expected-files"
    missing=$(LC_ALL=C comm -23 "$work/expected-files" "$work/actual-files")
    extra=$(LC_ALL=C comm -13 "$work/expected-files" "$work/actual-files")
    [ -z "$missing" ] || fail "$what lacks: $(echo $missing)"
    [ -z "$extra" ] || fail "$what has files nobody expects: $(echo $extra)"
}

# A desktop icon is a square RGBA picture of its directory's size whose
# corners are clear, so it sits on any panel colour, and whose middle (the
# resistor's body) is painted.
check_png_icon() {
    local file=$1 size=$2 kind last mid alphas
    kind=$(file -b "$file")
    case "$kind" in
        "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
        *) fail "$file: want a $size x $size RGBA PNG, got: $kind"; return ;;
    esac
    last=$((size - 1))
    mid=$((size / 2))
    alphas=$(identify -format "%[fx:p{0,0}.a] %[fx:p{$last,0}.a] %[fx:p{0,$last}.a] %[fx:p{$last,$last}.a] %[fx:p{$mid,$mid}.a]" "$file") ||
        { fail "$file: identify cannot read it"; return; }
    [ "$alphas" = "0 0 0 0 1" ] ||
        fail "$file: corner and centre opacities are '$alphas', want '0 0 0 0 1'"
}

# The scalable icon is a square SVG with nothing painted over the whole
# canvas: a full-size rectangle is an opaque ground.
check_svg_icon() {
    local file=$1 root box grounds
    local -a side
    xmllint --noout "$file" 2>/dev/null || { fail "$file: not well-formed XML"; return; }
    root=$(xmllint --xpath 'local-name(/*)' "$file")
    [ "$root" = svg ] || { fail "$file: root element is '$root', not svg"; return; }
    box=$(xmllint --xpath 'string(/*/@viewBox)' "$file")
    read -r -a side <<<"$box"
    if [ ${#side[@]} -ne 4 ] || [ "${side[2]}" != "${side[3]}" ]; then
        fail "$file: viewBox '$box' is not square"
        return
    fi
    grounds=$(xmllint --xpath "count(//*[local-name()='rect'][(@width='${side[2]}' or @width='100%') and (@height='${side[3]}' or @height='100%')])" "$file")
    [ "$grounds" = 0 ] || fail "$file: $grounds rectangle(s) cover the whole canvas"
}

# The program is an executable ELF file that finds every library it needs in
# the system's own places: no run path into the build tree or beside itself.
check_binary() {
    local file=$1 paths unresolved
    [ -f "$file" ] && [ -x "$file" ] || { fail "$file: not an executable file"; return; }
    case "$(file -b "$file")" in
        ELF*executable*) ;;
        *) fail "$file: not an ELF executable: $(file -b "$file")"; return ;;
    esac
    paths=$(readelf -d "$file" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [ -z "$paths" ] || fail "$file: has a run path: $paths"
    unresolved=$(ldd "$file" | grep 'not found' || true)
    [ -z "$unresolved" ] || fail "$file: libraries not found: $unresolved"
}

# A file compressed as Debian wants it (gzip -9n): gzip's header names no
# file and no time, and says the strongest compression was used.
check_gzip_9n() {
    local file=$1 header
    local -a h
    header=$(od -An -tu1 -N10 "$file" | tr -s ' ' | sed 's/^ //')
    read -r -a h <<<"$header"
    if [ "${h[0]:-}" != 31 ] || [ "${h[1]:-}" != 139 ]; then
        fail "$file: not gzip"
        return
    fi
    (( (h[3] & 8) == 0 )) || fail "$file: gzip header keeps the file name (gzip without -n)"
    [ "${h[4]}${h[5]}${h[6]}${h[7]}" = 0000 ] || fail "$file: gzip header keeps a time (gzip without -n)"
    [ "${h[8]}" = 2 ] || fail "$file: not compressed with gzip -9 (XFL ${h[8]})"
    gzip -t "$file" 2>/dev/null || fail "$file: does not decompress"
}

# The manual pages read without a warning from man, and each says that the
# program takes no options and names the variables for display and locale.
check_manual_page() {
    local file=$1 warnings text variable
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ||
        { fail "$file: man cannot format it"; return; }
    [ -z "$warnings" ] || fail "$file: man warns: $warnings"
    text=$(zcat -f "$file")
    grep -q '^\.TH QUEMBAR-TARVOLIN 1 [0-9-]* "quembar-tarvolin [0-9.]*" ' <<<"$text" ||
        fail "$file: no .TH for quembar-tarvolin(1) with the version filled in"
    for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LANG QT_SCALE_FACTOR; do
        grep -q "$variable" <<<"$text" || fail "$file: does not name $variable"
    done
}

# Judges every file of an installed tree whose prefix is $1.
check_tree() {
    local prefix=$1 what=$2 size png svg gz page
    # Not a pipe: check_file_list has to count its failures in this shell.
    (cd "$prefix" && find . ! -type d | sed 's|^\./||') >"$work/found-files"
    check_file_list "$what" <"$work/found-files"
    check_binary "$prefix/bin/$binary"
    for size in $icon_sizes; do
        png="$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
        if [ -f "$png" ]; then check_png_icon "$png" "$size"; fi
    done
    svg="$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
    if [ -f "$svg" ]; then check_svg_icon "$svg"; fi
    for gz in "$prefix/share/man/man1/$binary.1$man_ending" "$prefix/share/man/es/man1/$binary.1$man_ending" \
        "$prefix/share/doc/$binary"/changelog*.gz; do
        if [ "${gz%.gz}" != "$gz" ] && [ -f "$gz" ]; then check_gzip_9n "$gz"; fi
    done
    for page in "$prefix/share/man/man1/$binary.1$man_ending" "$prefix/share/man/es/man1/$binary.1$man_ending"; do
        if [ -f "$page" ]; then check_manual_page "$page"; fi
    done
}

# Runs an appstreamcli validation and fails on anything it reports but
# these remarks, each kept on purpose (packaging/README.md), and each only at
# the mild severity it has:
# - cid-contains-uppercase-letter (pedantic): AppStream would like ids in
#   lower case, but this id is the program's desktop file name, which
#   QApplication::setDesktopFileName gives to the desktop; changing it would
#   make the program a stranger to every desktop that has already seen it.
# - the developer, which the metainfo names in both of AppStream's ways:
#   <developer> for AppStream 1.0 and later, <developer_name> for the 0.16 of
#   Debian 12 and the software centres built on it. Each validator remarks on
#   the way it does not want: 0.16 does not know <developer> (unknown-tag,
#   info), 1.0 calls <developer_name> deprecated (info). check-metainfo.sh
#   makes sure the two name the same developer.
check_appstream() {
    local what=$1 output status=0 remarks
    shift
    output=$("$@" 2>&1) || status=$?
    remarks=$(printf '%s\n' "$output" |
        sed -En 's/^ *([EWIP]): [^ ]*: ([a-z0-9-]+)( (.*))?$/\1 \2 \4/p' | sed 's/ *$//' |
        grep -vxE 'P cid-contains-uppercase-letter|I unknown-tag developer|I developer-name-tag-deprecated' || true)
    if [ "$status" -ne 0 ] || [ -n "$remarks" ]; then
        fail "$what: appstreamcli exits with $status and reports: $(echo $remarks)"
        printf '%s\n' "$output" >&2
    fi
}
