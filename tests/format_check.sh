#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every C++ source of the project is formatted by the root .clang-format,
# as the formatter given (tests/CMakeLists.txt says which version) lays it out.
#
# Usage: format_check.sh SOURCE_DIR CLANG_FORMAT
set -eu
cd "$1"
formatter=$2
command -v "$formatter" >/dev/null ||
    { echo "FAIL: no $formatter; tools/install-deps.sh installs it" >&2; exit 1; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')
# shellcheck disable=SC2086
"$formatter" --dry-run --Werror $files
echo "formatted: $(echo "$files" | wc -l) files"
