#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The model stands on the standard library alone: no Qt header in its
# sources, and no Qt symbol wanted by its library.
# Usage: no_qt_check.sh MODEL_SOURCE_DIR MODEL_LIBRARY
set -eu
if grep -rnE '#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt)' "$1"; then
    echo "the model includes a Qt header" >&2
    exit 1
fi
undefined=$(nm -C -u "$2" | grep -E 'Q[A-Z][A-Za-z]+::|qt_' || true)
if [ -n "$undefined" ]; then
    echo "the model library needs Qt symbols:" >&2
    echo "$undefined" >&2
    exit 1
fi
echo "model: no Qt"
