#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The screenshots in docs/ are the program as it is: tools/screenshots.sh
# draws them again from this build, and each must be the committed one pixel
# for pixel (no tolerance: the script pins everything that draws them, and
# draws the same pixels every time). Where the Debian packages that draw
# them are not the versions docs/screenshots.txt records, the toolkit and not
# the program would tell the pictures apart, and the test is skipped.
# The pictures drawn are kept in screenshots/ of the test's folder, to look
# at or to commit.
# Usage: screenshots_test.sh SOURCE_DIR BINARY
set -euo pipefail
source_dir=$1 binary=$2
record=$source_dir/docs/screenshots.txt

[ -f "$record" ] || { echo "FAIL: no $record"; exit 1; }
for tool in compare identify; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (imagemagick)"; exit 1; }
done
recorded=$(grep -v '^#' "$record")
here=$(bash "$source_dir/tools/screenshots.sh" --packages)
if [ "$recorded" != "$here" ]; then
    echo "SKIPPED: the screenshots were drawn with other packages than this machine has:"
    diff <(echo "$recorded") <(echo "$here") | grep '^[<>]' || true
    exit 77
fi

out=$PWD/screenshots
rm -rf "$out"
mkdir -p "$out"
status=0
bash "$source_dir/tools/screenshots.sh" "$binary" "$out" || status=$?
[ "$status" -ne 77 ] || { echo "SKIPPED: tools/screenshots.sh cannot draw them here"; exit 77; }
[ "$status" -eq 0 ] || { echo "FAIL: tools/screenshots.sh ended with status $status"; exit 1; }
cmp -s <(grep -v '^#' "$out/screenshots.txt") <(echo "$recorded") ||
    { echo "FAIL: the new pictures' record differs from docs/screenshots.txt"; exit 1; }

failures=0
for picture in "$source_dir"/docs/screenshot*.png; do
    name=$(basename "$picture")
    drawn=$out/$name
    if [ ! -f "$drawn" ]; then
        echo "FAIL: $name: tools/screenshots.sh did not draw it"
        failures=$((failures + 1))
        continue
    fi
    committed_size=$(identify -format '%wx%h' "$picture")
    drawn_size=$(identify -format '%wx%h' "$drawn")
    if [ "$committed_size" != "$drawn_size" ]; then
        echo "FAIL: $name: committed $committed_size, drawn now $drawn_size"
        failures=$((failures + 1))
        continue
    fi
    # compare prints the number of pixels that differ, and exits 1 when some do.
    differ=$(compare -metric AE "$picture" "$drawn" null: 2>&1) || true
    if [ "$differ" != 0 ]; then
        echo "FAIL: $name: $differ pixels differ from the program as it is now ($drawn);" \
            "run tools/screenshots.sh and commit docs/"
        failures=$((failures + 1))
    else
        echo "ok: $name, $drawn_size, the same pixels"
    fi
done
[ "$failures" -eq 0 ]
