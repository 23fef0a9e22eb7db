#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The AppStream metainfo passes pedantic validation and agrees with the rest
# of the tree: its id and launchable are the desktop entry's, it provides the
# installed binary, and its newest release is the version being built.
# Usage: check-metainfo.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$1 version=$2
. "$(dirname "$0")/layout.sh"

metainfo=$source_dir/packaging/$app_id.metainfo.xml
[ -f "$metainfo" ] || { echo "FAIL: $metainfo is missing" >&2; exit 1; }

check_appstream "validate" appstreamcli validate --pedantic --no-net "$metainfo"

value() { xmllint --xpath "string($1)" "$metainfo"; }

[ "$(value /component/id)" = "$app_id" ] || fail "id is '$(value /component/id)', want '$app_id'"
launchable=$(value "/component/launchable[@type='desktop-id']")
[ "$launchable" = "$app_id.desktop" ] || fail "launchable is '$launchable', want '$app_id.desktop'"
[ -f "$source_dir/packaging/$launchable" ] || fail "launchable '$launchable' is not in packaging/"
[ "$(value /component/provides/binary)" = "$binary" ] ||
    fail "provides the binary '$(value /component/provides/binary)', want '$binary'"

# Releases are listed newest first; a version bump without its release entry
# leaves software centres announcing the old one.
newest=$(value '/component/releases/release[1]/@version')
[ "$newest" = "$version" ] || fail "newest release is '$newest', the project is at '$version'"
date=$(value '/component/releases/release[1]/@date')
[[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "newest release has the date '$date'"

# What software centres ask of current metadata.
summary=$(value "/component/summary[not(@xml:lang)]")
summary_es=$(value "/component/summary[@xml:lang='es']")
for text in "$summary" "$summary_es"; do
    [ -n "$text" ] || fail "a summary is missing (English and Spanish)"
    [ "${#text}" -le 35 ] || fail "summary '$text' has ${#text} characters, more than 35"
done
[ -n "$(value '/component/developer/@id')" ] && [ -n "$(value '/component/developer/name')" ] ||
    fail "no <developer id=...><name>"
[ "$(value '/component/developer/name')" = "$(value '/component/developer_name')" ] ||
    fail "<developer><name> and <developer_name> differ"
[ "$(value "/component/languages/lang[.='es']/@percentage")" = 100 ] ||
    fail "Spanish is not declared complete: <lang percentage=\"100\">es</lang>"
for scheme in light dark; do
    colour=$(value "/component/branding/color[@type='primary'][@scheme_preference='$scheme']")
    [[ "$colour" =~ ^#[0-9a-fA-F]{6}$ ]] || fail "no $scheme primary branding colour (got '$colour')"
done
[ -n "$(value "/component/requires/display_length")" ] || fail "no required display length"
for control in keyboard pointing; do
    [ "$(value "count(/component/supports/control[.='$control'])")" = 1 ] ||
        fail "does not say it supports $control"
done

# Where to report a fault: the same tracker the Debian package names.
bugtracker=$(value "/component/url[@type='bugtracker']")
bug_database=$(sed -n 's/^Bug-Database: *//p' "$source_dir/debian/upstream/metadata")
[ -n "$bugtracker" ] || fail "no <url type=\"bugtracker\">"
[ "$bugtracker" = "$bug_database" ] ||
    fail "the bugtracker is '$bugtracker', debian/upstream/metadata's Bug-Database '$bug_database'"

# The screenshot: captioned in both languages, and the picture in docs/ is
# what the metainfo says, without a page offset left from the screen it was
# cut from (tools/tidy-screenshot.sh).
[ -n "$(value "/component/screenshots/screenshot[1]/caption[not(@xml:lang)]")" ] &&
    [ -n "$(value "/component/screenshots/screenshot[1]/caption[@xml:lang='es']")" ] ||
    fail "the screenshot lacks an English or a Spanish caption"
url=$(value "/component/screenshots/screenshot[1]/image")
picture=$source_dir/${url#*/raw/main/}
if [ ! -f "$picture" ]; then
    fail "the screenshot $url is not in the tree ($picture)"
else
    size=$(identify -format '%wx%h' "$picture")
    declared=$(value "/component/screenshots/screenshot[1]/image/@width")x$(value "/component/screenshots/screenshot[1]/image/@height")
    [ "$size" = "$declared" ] || fail "the screenshot is $size, the metainfo says $declared"
    page=$(identify -format '%g' "$picture")
    [ "$page" = "$size+0+0" ] || fail "$picture has the page $page, not $size+0+0: run tools/tidy-screenshot.sh"
fi

[ "$failures" -eq 0 ] || exit 1
echo "metainfo: ok"
