#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes a screenshot fit to publish: a PNG cut out of a larger screen with
# ImageMagick (import -window root, then -crop) remembers where on that
# screen it was (its page or canvas offset, in caNv/oFFs chunks), and some
# viewers and software centres then draw it shifted or on a screen-sized
# canvas. This resets the page to the picture itself and drops the chunks
# that say nothing about the pixels (times, text, profiles). In place.
# Usage: tools/tidy-screenshot.sh FILE.png...
set -eu
[ $# -gt 0 ] || { echo "usage: tools/tidy-screenshot.sh FILE.png..." >&2; exit 2; }
for f; do
    mogrify +repage -strip -define png:exclude-chunks=date,time "$f"
    page=$(identify -format '%g' "$f")
    size=$(identify -format '%wx%h+0+0' "$f")
    [ "$page" = "$size" ] || { echo "tidy-screenshot: $f still has the page $page" >&2; exit 1; }
    echo "tidy-screenshot: $f: $size"
done
