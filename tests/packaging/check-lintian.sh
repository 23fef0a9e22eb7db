#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Debian's own checker on the source package (.dsc), the upload (.changes)
# and the binary packages (.deb), at its most demanding: every error,
# warning, informational, pedantic and experimental tag it has. Any tag fails
# the test, unless the lintian overrides in debian/ keep it, each with its
# reason.
# Usage: check-lintian.sh DIR SOURCE_DIR  (DIR: the .dsc, .changes and .debs of one build)
set -euo pipefail
dir=$1 source_dir=$2
shopt -s nullglob
artefacts=("$dir"/*.dsc "$dir"/*.changes "$dir"/*.deb)
for kind in dsc changes deb; do
    found=no
    for file in "${artefacts[@]}"; do [[ "$file" == *.$kind ]] && found=yes; done
    [ "$found" = yes ] || { echo "FAIL: no .$kind in $dir" >&2; exit 1; }
done
# Every override says why: a comment stands right above each one, or above
# the group of them it belongs to.
unexplained=$(awk 'FNR == 1 {why = 0}
    /^#/ {why = 1; next}
    /^[[:space:]]*$/ {why = 0; next}
    !why {print FILENAME ": " $0}' "$source_dir"/debian/*lintian-overrides "$source_dir"/debian/source/lintian-overrides)
[ -z "$unexplained" ] || { printf '%s\n' "$unexplained" >&2; echo "FAIL: lintian overrides without a reason" >&2; exit 1; }

command -v lintian >/dev/null 2>&1 || { echo "FAIL: lintian is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
status=0
# Lintian says once that it runs as root; that is not about the package.
report=$(lintian --pedantic --display-info --display-experimental --show-overrides \
    --tag-display-limit 0 "${artefacts[@]}" 2>&1 | grep -v '^running with root privileges' ) || status=$?
printf '%s\n' "$report" | grep '^O: ' || true
# The package is built on Debian 12 as on testing, and one package can not
# follow both releases' newest ways: what newer lintians say of a package that
# keeps to Debian 12's is let through, and only that:
# - the override only Debian 12 uses (its lintian knows no Policy newer than
#   4.6.2; later ones call the override unused);
# - a Standards-Version, a watch file standard or a debhelper compat level
#   older than the newest (lintian 2.143 on testing: Policy 4.7.4, watch
#   version 5, compat 14, which Debian 12's debhelper lacks);
# - fields that newer dpkg takes as the default (Priority: optional, and
#   Rules-Requires-Root: no, which Debian 12's dpkg does not take for one).
# Errors and warnings fail everywhere, and so does every other tag.
older_release='^[IP]: quembar-tarvolin source: (unused-override newer-standards-version|out-of-date-standards-version|older-debian-watch-file-standard|package-uses-old-debhelper-compat-version|redundant-priority-optional-field|redundant-rules-requires-root-no-field)( |$)'
printf '%s\n' "$report" | grep -E "$older_release" | sed 's/^/let through: /' || true
tags=$(printf '%s\n' "$report" | grep -E '^[EWIPX]: ' | grep -vE "$older_release" || true)
if [ -n "$tags" ]; then
    printf '%s\n' "$tags" >&2
    echo "FAIL: lintian has something to say about the package" >&2
    exit 1
fi
# What is left besides tags and overrides is lintian failing in itself.
rest=$(printf '%s\n' "$report" | grep -vE '^([EWIPXO]: |N: |$)' || true)
[ -z "$rest" ] || { printf '%s\n' "$rest" >&2; echo "FAIL: lintian did not run through" >&2; exit 1; }
echo "lintian $(lintian --version | grep -o '[0-9][0-9.]*' | head -n1) --pedantic on $(cd "$dir" && echo *.dsc *.changes *.deb): no tags but the overridden"
