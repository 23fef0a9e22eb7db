#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what building and starting needs, builds the program and starts it.
# The release build goes to a tree of its own, build/start, configured
# without the test suite, whose libraries only tools/test.sh installs, and
# without the time stamps a published package needs (they come from git,
# which building and starting does not need).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake --preset release -B build/start -DBUILD_TESTING=OFF -DQUEMBAR_REPRODUCIBLE=OFF >/dev/null
cmake --build build/start --target quembar-tarvolin
exec build/start/quembar-tarvolin
