#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Debian's own checker on the release package, at its most demanding: every
# error, warning, informational, pedantic and experimental tag it has. Any tag
# fails the test, unless the package's lintian overrides keep it, each with
# its reason.
# Usage: check-lintian.sh DEB
set -euo pipefail
deb=$1
command -v lintian >/dev/null 2>&1 || { echo "FAIL: lintian is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
status=0
# Lintian says once that it runs as root; that is not about the package.
report=$(lintian --pedantic --display-info --display-experimental --show-overrides \
    --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' ) || status=$?
printf '%s\n' "$report" | grep '^O: ' || true
tags=$(printf '%s\n' "$report" | grep -E '^[EWIPX]: ' || true)
if [ -n "$tags" ]; then
    printf '%s\n' "$tags" >&2
    echo "FAIL: lintian has something to say about $(basename "$deb")" >&2
    exit 1
fi
# What is left besides tags and overrides is lintian failing in itself.
rest=$(printf '%s\n' "$report" | grep -vE '^(O: |N: |$)' || true)
[ -z "$rest" ] || { printf '%s\n' "$rest" >&2; echo "FAIL: lintian did not run through" >&2; exit 1; }
echo "lintian --pedantic: no tags"
