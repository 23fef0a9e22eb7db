#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the benchmarks (Release, in build/bench) and runs them all; see
# bench/README.md for what the figures mean.
#
# Usage: bench/run.sh [RUNS]
#   RUNS  rounds of the start-up comparison and runs of the animation
#         (default 31, at least 20)
# Environment:
#   BENCH_BUILD_DIR  build directory (default build/bench)
#   BENCH_CALLGRIND  1: also count the instructions of one start of each
#                    program with valgrind's callgrind (needs valgrind)
#
# Everything that needs a display runs on one private Xvfb with openbox
# (tests/run-on-x.sh) inside one private D-Bus session (dbus-run-session), so
# the programs meet a session bus as on a desktop and no start has to launch
# one; all of it is torn down when the run ends. The last line printed is
#   startup ratio R, memory ratio M, animation N steps in T ms
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

if [ "${1:-}" = "--in-session" ]; then
    bin=$2
    runs=$3
    out=$4
    # run-on-x.sh gives the session a private runtime directory; Qt warns on
    # every start without one.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$out/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi

    echo "== model (Google Benchmark, 20 repetitions interleaved, medians)"
    "$bin/quembar-bench-model" >"$out/model.txt"
    cat "$out/model.txt"

    echo
    echo "== start-up and peak memory: A = the program, B = the floor ($runs rounds)"
    "$bin/quembar-bench-startup" --runs "$runs" \
        "$bin/quembar-tarvolin-first-frame" "$bin/quembar-bench-floor" >"$out/startup.txt"
    cat "$out/startup.txt"

    if [ "${BENCH_CALLGRIND:-0}" = 1 ] && command -v valgrind >/dev/null 2>&1; then
        echo
        echo "== instructions of one start (callgrind)"
        for p in quembar-tarvolin-first-frame quembar-bench-floor; do
            valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/$p" \
                >/dev/null 2>"$out/callgrind-$p.txt"
            n=$(sed -n 's/.*Collected : *//p' "$out/callgrind-$p.txt")
            echo "  $p: $n"
            echo "$n" >"$out/ir-$p"
        done
        awk -v a="$(cat "$out/ir-quembar-tarvolin-first-frame")" \
            -v b="$(cat "$out/ir-quembar-bench-floor")" \
            'BEGIN { printf "  ratio %.3f\n", a / b }'
    fi

    echo
    echo "== opening animation ($runs runs)"
    "$bin/quembar-bench-animation" --runs "$runs" >"$out/animation.txt"
    cat "$out/animation.txt"
    exit 0
fi

runs=${1:-31}
case $runs in
    '' | *[!0-9]*) echo "usage: bench/run.sh [RUNS]" >&2; exit 2 ;;
esac
if [ "$runs" -lt 20 ]; then
    echo "bench/run.sh: medians need at least 20 runs" >&2
    exit 2
fi

cd "$root"
build=${BENCH_BUILD_DIR:-build/bench}
case $build in
    /*) ;;
    *) build=$root/$build ;;
esac
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUEMBAR_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target quembar-bench

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

status=0
if command -v dbus-run-session >/dev/null 2>&1; then
    dbus-run-session -- "$root/tests/run-on-x.sh" "$here/run.sh" --in-session \
        "$build/bench" "$runs" "$out" 2>"$out/stderr" || status=$?
else
    # No session bus to offer: then none at all, rather than one launched per start.
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$root/tests/run-on-x.sh" "$here/run.sh" \
        --in-session "$build/bench" "$runs" "$out" 2>"$out/stderr" || status=$?
fi
if [ "$status" -ne 0 ]; then
    cat "$out/stderr" >&2
    exit "$status"
fi

startup=$(sed -n 's/^startup ratio \(.*\)$/\1/p' "$out/startup.txt")
animation=$(sed -n 's/^animation \(.*\)$/\1/p' "$out/animation.txt")
if [ -z "$startup" ] || [ -z "$animation" ]; then
    echo "bench/run.sh: a benchmark printed no result" >&2
    cat "$out/stderr" >&2
    exit 1
fi
echo
echo "startup ratio $startup, animation $animation"
