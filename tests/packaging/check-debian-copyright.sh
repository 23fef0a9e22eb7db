#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# debian/copyright says what the REUSE data says: written afresh from it by
# packaging/debian-copyright.py, it is the file as it stands.
# Usage: check-debian-copyright.sh SOURCE_DIR
set -eu
source_dir=$1
command -v reuse >/dev/null 2>&1 || { echo "FAIL: reuse is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
python3 "$source_dir/packaging/debian-copyright.py" >"$fresh"
if ! diff -u "$source_dir/debian/copyright" "$fresh" >&2; then
    echo "FAIL: debian/copyright differs from the REUSE data; run packaging/debian-copyright.py > debian/copyright" >&2
    exit 1
fi
echo "debian/copyright: as the REUSE data says ($(grep -c '^Files:' "$fresh") Files paragraphs)"
