#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as a distribution would build and try it, in a clean
# system of a given release:
#  1. the source package from git (packaging/make-orig-tarball.sh, dpkg-source);
#  2. a copy of BASE with build-essential and the Build-Depends alone, which
#     builds it with dpkg-buildpackage -us -uc (so the Build-Depends are
#     proved enough), then lintian --pedantic -I -E on the .dsc, the .changes
#     and the .debs;
#  3. a second build there from another unpacking of the .dsc, under umask
#     002 (the first has 022), in another path, time zone (UTC+14), locale
#     (C, the first C.UTF-8), HOME and number of jobs, whose .debs must be
#     the same bytes as the first's;
#  4. piuparts and adequate of that release (install, remove, purge), from a
#     fresh copy of BASE, with BASE as its base system;
#  5. the autopkgtest in debian/tests, in another fresh copy of BASE
#     (autopkgtest-virt-chroot).
# BASE is a minimal system (debootstrap --variant=minbase RELEASE BASE) that
# is only ever copied, never changed. Needs root, the network, and
# autopkgtest on this machine. Each step's
# output goes to WORK/*.log; the lines that matter are printed.
# Usage: tools/check-debian-package.sh BASE WORK
set -euo pipefail
base=$(realpath "$1")
work=$(realpath -m "$2")
top=$(cd "$(dirname "$0")/.." && pwd)

[ "$(id -u)" -eq 0 ] || { echo "check-debian-package: needs root (chroot, mount)" >&2; exit 1; }
[ -x "$base/usr/bin/apt-get" ] || { echo "check-debian-package: $base is no Debian system" >&2; exit 1; }
for tool in autopkgtest dpkg-source unshare; do
    command -v "$tool" >/dev/null || { echo "check-debian-package: $tool is missing" >&2; exit 1; }
done

# Everything below runs in its own mount, pid and ipc namespaces, so the
# mounts go away with it and nothing started inside outlives it.
if [ -z "${QUEMBAR_PACKAGE_NAMESPACE:-}" ]; then
    exec env QUEMBAR_PACKAGE_NAMESPACE=1 unshare --mount --pid --ipc --fork --kill-child "$0" "$@"
fi
mount --make-rprivate /
mount -t proc proc /proc

release=$(. "$base/etc/os-release" && echo "$VERSION_CODENAME")
rm -rf "$work"
mkdir -p "$work/source" "$work/out"

say() { echo "== $release: $*"; }

# A fresh copy of BASE at WORK/NAME, with what programs in it expect.
make_root() {
    local root=$work/$1
    cp -a "$base" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}
in_root() {
    local root=$work/$1
    shift
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

say "source package"
orig=$("$top/packaging/make-orig-tarball.sh" "$work/source")
tar -C "$work/source" -xf "$orig"
(cd "$work/source" && dpkg-source -b quembar-tarvolin-*/ >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
dsc=$(ls "$work/source"/*.dsc)

say "build in a copy of $base with build-essential and the Build-Depends"
make_root build
mkdir "$work/build/build"
cp "$dsc" "$work/source"/*.orig.tar.xz "$work/source"/*.debian.tar.xz "$work/build/build/"
{
    in_root build apt-get update &&
        in_root build apt-get install -y --no-install-recommends build-essential &&
        in_root build dpkg-query -W -f='${Package}\n' >"$work/packages-before" &&
        in_root build sh -c 'umask 022 && cd /build && dpkg-source -x *.dsc src' &&
        in_root build apt-get build-dep -y --no-install-recommends /build/src &&
        in_root build dpkg-query -W -f='${Package}\n' >"$work/packages-after" &&
        in_root build sh -c 'umask 022 && cd /build/src && dpkg-buildpackage -us -uc'
} >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; echo "FAIL: the build" >&2; exit 1; }
grep -E '^dpkg-(deb|genchanges|buildpackage): ' "$work/build.log" | tail -n 4
echo "installed for the build: $(comm -13 <(sort "$work/packages-before") <(sort "$work/packages-after") | wc -l) packages besides build-essential"
cp "$work/build/build"/*.{dsc,orig.tar.xz,debian.tar.xz,deb,changes,buildinfo} "$work/out/"

say "lintian --pedantic -I -E"
in_root build apt-get install -y --no-install-recommends lintian >"$work/lintian-install.log" 2>&1 ||
    { cat "$work/lintian-install.log" >&2; exit 1; }
# What lintian says (tags and overrides) and its verdict as the test suite
# gives it, which tags if any are let through.
mkdir "$work/build/check"
cp "$top/tests/packaging/check-lintian.sh" "$work/build/check/"
in_root build bash /check/check-lintian.sh /build /build/src

say "reproducible: a second build, other umask, path, time zone, locale, HOME and jobs"
in_root build sh -c 'umask 002 && mkdir -p /build/b/elsewhere/deeper && cd /build/b/elsewhere/deeper &&
    dpkg-source -x /build/*.dsc quembar-tarvolin && cd quembar-tarvolin &&
    env TZ=Pacific/Kiritimati LC_ALL=C LANG=C HOME=/build/b DEB_BUILD_OPTIONS=parallel=2 \
        dpkg-buildpackage -us -uc -b' >"$work/build-b.log" 2>&1 ||
    { tail -n 40 "$work/build-b.log" >&2; echo "FAIL: the second build" >&2; exit 1; }
mkdir "$work/compare" "$work/compare/a" "$work/compare/b"
cp "$work/out"/*.deb "$work/compare/a/"
cp "$work/build/build/b/elsewhere/deeper"/*.deb "$work/compare/b/"
bash "$top/tests/packaging/check-reproducible.sh" "$work/compare"

say "piuparts (the release's own, with adequate) on $base as its base system"
# Run from a fresh copy of BASE, so that its piuparts knows what that
# release's base system leaves behind.
make_root piuparts
tar -C "$base" -czf "$work/piuparts/base.tgz" .
mkdir "$work/piuparts/debs"
cp "$work/out"/quembar-tarvolin_*.deb "$work/piuparts/debs/"
{
    in_root piuparts apt-get update &&
        in_root piuparts apt-get install -y --no-install-recommends piuparts adequate &&
        in_root piuparts sh -c 'piuparts --basetgz /base.tgz --distribution '"$release"' \
            --mirror http://deb.debian.org/debian --fail-if-inadequate /debs/*.deb'
} >"$work/piuparts.log" 2>&1 || { tail -n 40 "$work/piuparts.log" >&2; echo "FAIL: piuparts" >&2; exit 1; }
grep -E 'piuparts version|Running adequate|PASS' "$work/piuparts.log" | sed -E 's/^ *[0-9hms.]+ *//'

say "autopkgtest (autopkgtest-virt-chroot on a fresh copy of $base)"
make_root test
in_root test apt-get update >"$work/test-setup.log" 2>&1
status=0
autopkgtest --output-dir "$work/autopkgtest" "$work/out"/*.deb "$dsc" -- chroot "$work/test" \
    >"$work/autopkgtest.log" 2>&1 || status=$?
grep -m2 -E '^(window [0-9]+ is up|the farewell box)' "$work/autopkgtest.log" || true
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/autopkgtest.log" | grep -v 'resetting testbed' 
[ "$status" -eq 0 ] || { echo "FAIL: autopkgtest exits with $status" >&2; exit 1; }
say "all passed; artefacts in $work/out"
