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

[ "$failures" -eq 0 ] || exit 1
echo "metainfo: ok"
