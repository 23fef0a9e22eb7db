#!/bin/sh
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The package lists of tools/install-deps.sh name only Debian packages, and
# the test list is what this machine has installed: tools/test.sh installs it
# before the suite runs, so a word that is no package (a comment that slipped
# into a list, say) or a package that never got installed shows here.
# Usage: install_deps_check.sh SOURCE_DIR
set -eu
script="$1/tools/install-deps.sh"
status=0
for list in run test; do
    packages=$(sh "$script" --print "$list")
    [ -n "$packages" ] || { echo "FAIL: the $list list is empty"; status=1; }
    for p in $packages; do
        # Debian Policy 5.6.7: lower-case letters, digits, + - and ., at
        # least two characters, starting with a letter or digit.
        if ! printf '%s\n' "$p" | grep -Eq '^[a-z0-9][a-z0-9+.-]+$'; then
            echo "FAIL: the $list list names \"$p\", which is no package name"
            status=1
            continue
        fi
        case $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) in
            *"install ok installed"*) ;;
            *)
                echo "FAIL: $p of the $list list is not installed"
                status=1
                ;;
        esac
    done
done
[ "$status" -eq 0 ] && echo "install-deps: every listed package is installed"
exit "$status"
