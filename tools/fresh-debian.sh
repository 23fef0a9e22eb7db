#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the README's two commands on a fresh minimal Debian of the given
# release, as a newcomer would: a system made by
# `debootstrap --variant=minbase`, this repository's committed HEAD cloned
# into /root/src (or, with --user, into the home of a user who has sudo),
# and LANG unset unless --lang sets it. Checks a change on Debian 12 and 13
# before it lands:
#
#   sudo tools/fresh-debian.sh bookworm
#   sudo tools/fresh-debian.sh --user --lang C.UTF-8 trixie
#   sudo tools/fresh-debian.sh forky     # testing; sid for unstable
#
# What it does, each step in the system's own pid, ipc and mount namespaces,
# with /proc, /sys, /dev, a fresh /dev/pts and a world-writable /dev/shm:
#   1. tools/start.sh: installs what building and starting needs, builds and
#      starts the program (on Qt's offscreen platform, as the system has no
#      desktop yet); the program must be running 5 seconds later.
#   2. tools/install-deps.sh test, with the network: what tools/test.sh would
#      install first, so that
#   3. tools/test.sh runs in a network namespace of its own besides (no
#      network, only loopback), where X displays, D-Bus and screen readers
#      elsewhere on this machine cannot meet the tests'; it finds everything
#      installed and builds and runs the whole suite, dev and asan.
#   4. a screenshot of the program from step 1 under Xvfb and openbox, to
#      OUT/start-RELEASE.png.
# The last lines are CTest's summaries and the result of each step; the exit
# status is 0 only when every step passed.
#
# Options:
#   --base DIR     copy DIR, a system made with `debootstrap --variant=minbase
#                  RELEASE`, instead of running debootstrap (DIR is not changed)
#   --user         run as the user "newcomer", who has sudo, in /home/newcomer/src
#   --lang VALUE   set LANG to VALUE (default: LANG unset, as on a minimal system)
#   --mirror URL   the Debian mirror for debootstrap (default deb.debian.org)
#   --apt-cache DIR  keep downloaded packages in DIR/RELEASE, for the next run
#   --out DIR      where the log's copy and the screenshot go (default: .)
#   --keep         leave the system in place at the end (its path is printed)
#   --keep-going   where tools/test.sh stops at a failing dev suite, build and
#                  run the asan suite all the same, to see it too
#
# Needs root (debootstrap, chroot, namespaces), unshare, and debootstrap
# unless --base is given. The host's /etc/resolv.conf is copied in.
# The steps are shell commands run in the system: their $ are its own.
# shellcheck disable=SC2016
set -eu

usage() {
    sed -n '/^# Options:/,/^# Needs root/p' "$0" | sed 's/^# \{0,1\}//' >&2
    echo "usage: tools/fresh-debian.sh [options] bookworm|trixie|forky|sid|RELEASE" >&2
    exit 2
}

base="" as_user=0 lang="" lang_set=0 mirror="http://deb.debian.org/debian"
apt_cache="" out="." keep=0 keep_going=0
while [ $# -gt 0 ]; do
    case $1 in
        --base) base=$2; shift 2 ;;
        --user) as_user=1; shift ;;
        --lang) lang=$2; lang_set=1; shift 2 ;;
        --mirror) mirror=$2; shift 2 ;;
        --apt-cache) apt_cache=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        --keep-going) keep_going=1; shift ;;
        -h | --help) usage ;;
        -*) echo "fresh-debian: unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
[ $# -eq 1 ] || usage
release=$1

[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: needs root (debootstrap, chroot, namespaces)" >&2; exit 1; }
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "fresh-debian: the work tree has changes that are not committed; the system gets HEAD ($commit) only" >&2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/fresh-debian.$release.XXXXXX")
root=$work/root
log=$out/fresh-debian-$release.log
: >"$log"
say() { echo "fresh-debian: $*" | tee -a "$log"; }
cleanup() {
    if [ "$keep" -eq 1 ]; then
        say "the system stays in $root"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- the system -----------------------------------------------------------------------------------
started=$(date +%s)
if [ -n "$base" ]; then
    say "copying $base"
    cp -a "$base" "$root"
else
    command -v debootstrap >/dev/null || { echo "fresh-debian: needs debootstrap (apt-get install debootstrap), or --base" >&2; exit 1; }
    # A release debootstrap has no script of its own for (testing under
    # its code name) is made as unstable is.
    script=""
    [ -e "/usr/share/debootstrap/scripts/$release" ] || script=/usr/share/debootstrap/scripts/sid
    say "debootstrap --variant=minbase $release${script:+ (as $script)}"
    debootstrap --variant=minbase "$release" "$root" "$mirror" $script >>"$log" 2>&1
fi
grep -q . "$root/etc/debian_version" || { echo "fresh-debian: $root is not a Debian system" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ -n "$apt_cache" ]; then
    mkdir -p "$apt_cache/$release/partial"
    apt_cache=$(cd "$apt_cache/$release" && pwd)
fi

if [ "$as_user" -eq 1 ]; then
    home=/home/newcomer
else
    home=/root
fi
# The newcomer's account comes with the system, as on a machine of their own.
[ "$as_user" -eq 0 ] || chroot "$root" useradd --create-home --shell /bin/sh newcomer
git clone --quiet --no-hardlinks "$repo" "$root$home/src"
git -C "$root$home/src" checkout --quiet --detach "$commit"
say "Debian $(cat "$root/etc/debian_version") ($release), clone of $commit in $home/src"

# --- running in the system ------------------------------------------------------------------------
# in_system NET AS CMD: runs the shell command CMD in the system's clone, as
# root or as the newcomer (AS), with the network or without it (NET),
# inside fresh pid, ipc and mount namespaces that end with it.
in_system() {
    net=$1 as=$2 cmd=$3
    if [ "$as" = user ]; then
        # chroot's --user (its user-and-group option, by the prefix GNU
        # getopt takes) with the sudo group, as a login would give it.
        chroot_user="--user=$(stat -c %u:%g "$root$home") --groups=$(chroot "$root" getent group sudo | cut -d: -f3)"
        envs="HOME=$home USER=newcomer LOGNAME=newcomer PATH=/usr/local/bin:/usr/bin:/bin"
    else
        chroot_user=""
        envs="HOME=/root USER=root LOGNAME=root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
    fi
    [ "$lang_set" -eq 1 ] && envs="$envs LANG=$lang"
    netflag=""
    [ "$net" = nonet ] && netflag=--net
    # shellcheck disable=SC2016,SC2086
    unshare --pid --fork --kill-child --ipc --mount --mount-proc $netflag sh -c '
        set -e
        root=$1 apt_cache=$2 net=$3 chroot_user=$4 envs=$5 dir=$6 cmd=$7
        [ "$net" = nonet ] && ip link set lo up
        mount --make-rprivate /
        # Its / a mount of its own, as on a machine of its own: a test that
        # takes a PID namespace (unshare --mount-proc) makes / private, which
        # a chroot into a plain folder refuses.
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
        mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
        [ -n "$apt_cache" ] && mount --bind "$apt_cache" "$root/var/cache/apt/archives"
        exec chroot $chroot_user "$root" env -i $envs TERM=dumb sh -c "cd \"\$0\" && $cmd" "$dir"
    ' sh "$root" "$apt_cache" "$net" "$chroot_user" "$envs" "$home/src" "$cmd"
}

# An archive frozen in time (a mirror's snapshot) has a Release file past its
# Valid-Until date, which apt refuses; the system takes it as it is.
if in_system net root 'apt-get update -q' 2>&1 | grep -q 'is expired'; then
    say "the archive's Release file has expired: apt is told not to check its date"
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99fresh-debian-snapshot"
fi

steps=""
step() {
    name=$1 net=$2 as=$3 cmd=$4
    say "== $name"
    t0=$(date +%s)
    if in_system "$net" "$as" "$cmd" >>"$log" 2>&1; then
        result=passed
    else
        result="FAILED (status $?)"
    fi
    say "== $name $result after $(($(date +%s) - t0)) s"
    steps="$steps
$name: $result"
}

if [ "$as_user" -eq 1 ]; then
    # The machine's owner made the newcomer an account with sudo.
    in_system net root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends sudo" >>"$log" 2>&1
    chroot "$root" usermod --append --groups sudo newcomer
    echo "newcomer ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/newcomer"
    chmod 440 "$root/etc/sudoers.d/newcomer"
    chroot "$root" chown -R newcomer:newcomer "$home"
    as=user
else
    as=root
fi

# 1. The program builds and starts; offscreen, as there is no display yet.
step start net "$as" '
    QT_QPA_PLATFORM=offscreen tools/start.sh & pid=$!
    # start.sh ends in the program itself: once that has run for 5 s, it started.
    while kill -0 $pid 2>/dev/null; do
        case $(readlink /proc/$pid/exe) in
            */build/start/quembar-tarvolin)
                sleep 5
                kill -0 $pid 2>/dev/null || break
                echo "tools/start.sh: the program is running"
                kill $pid
                exit 0 ;;
        esac
        sleep 1
    done
    wait $pid || echo "tools/start.sh ended with status $?"
    exit 1'
# 2. and 3. The test command, its packages fetched first.
step install-deps net "$as" 'tools/install-deps.sh test'
step test nonet "$as" 'tools/test.sh'
case $steps in
    *"test: FAILED"*)
        if [ "$keep_going" -eq 1 ] && ! grep -q '^== asan ==' "$log"; then
            step asan-after-dev-failed nonet "$as" '
                jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
                echo "== asan =="
                cmake --preset asan >/dev/null && cmake --build --preset asan &&
                    ctest --preset asan -j "$jobs"'
        fi
        ;;
esac
# 4. What step 1 built, as a person sees it.
step screenshot nonet "$as" '
    command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v import >/dev/null || exit 1
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>/tmp/display 2>/dev/null &
    i=0
    while ! grep -q "[0-9]" /tmp/display; do
        i=$((i + 1)); [ $i -le 100 ] || exit 1
        sleep 0.2
    done
    export DISPLAY=:$(cat /tmp/display)
    openbox --sm-disable & sleep 2
    build/start/quembar-tarvolin & sleep 4
    import -window root /tmp/start.png'
[ -s "$root/tmp/start.png" ] && cp "$root/tmp/start.png" "$out/start-$release.png"

say "summary for $release ($(cat "$root/etc/debian_version")), as $as, LANG=${lang:-(unset)}, $(($(date +%s) - started)) s:"
grep -E '^== (dev|asan) ==|tests passed, .* tests failed out of|^The following tests|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Exception|Subprocess aborted|Skipped)\)' "$log" | tee -a "$log.summary"
echo "$steps" | sed '/^$/d' | tee -a "$log.summary"
cat "$log.summary" >>"$log"
rm -f "$log.summary"
case $steps in
    *FAILED*) exit 1 ;;
esac
