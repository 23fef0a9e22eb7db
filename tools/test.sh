#!/bin/sh
# Installs what is missing, builds the project and runs every test: once in
# the dev build (warnings as errors) and once under the address and
# undefined-behaviour sanitizers.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
for preset in dev asan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
