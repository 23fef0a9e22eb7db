#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every C++ source of the project is formatted by the root .clang-format.
set -eu
cd "$1"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "formatted: $(echo "$files" | wc -l) files"
