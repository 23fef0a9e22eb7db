#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program with the real screen reader: Orca, speaking Spanish through
# speech-dispatcher and espeak-ng, on the buses of with-atspi-bus.sh on the X
# server of run-on-x.sh. What Orca says is read back from two records:
#   - Orca's debug log, the lines "SPEECH OUTPUT: '...'", which is what Orca
#     decided to say, before any punctuation is put into words;
#   - the espeak-ng module's log, "Requested data: |...|", which is what the
#     synthesiser was really given, after speech-dispatcher has put the
#     punctuation into words ("dos puntos", "igual") for the chosen level.
# Sound goes nowhere: speech-dispatcher plays through libao's null driver, so
# no audio device is needed and the speech still runs at its own pace.
#
# Usage (inside run-on-x.sh and with-atspi-bus.sh):
#   orca_test.sh PUNCTUATION BINARY [braille]
# PUNCTUATION is Orca's punctuation level: all, most, some or none; with
# "braille", braille is on (with no display, Orca writes each line it would
# show to its debug log) and the run is the picks by key, Calcular and the
# heading under the pointer.
# Exits 77 (skipped) where Orca cannot start on this machine.
set -euo pipefail

readonly SKIP=77
readonly WAIT_SECONDS=${QUEMBAR_ORCA_WAIT:-30}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly here

case "$#:${3:-}" in
    2: | 3:braille) ;;
    *) echo "usage: orca_test.sh PUNCTUATION BINARY [braille]" >&2; exit 2 ;;
esac
punctuation=$1
binary=$2
braille=false
braille_flag=()
[ $# -eq 3 ] && { braille=true; braille_flag=(--braille); }
case $punctuation in
    all) level=0 ;;
    most) level=1 ;;
    some) level=2 ;;
    none) level=3 ;;
    *) echo "orca: unknown punctuation level '$punctuation'" >&2; exit 2 ;;
esac

say() { echo "orca: $*" >&2; }
skip() {
    say "SKIPPED: $*"
    exit "$SKIP"
}

# Orca and pyatspi live in Debian's python3 only.
readonly PY=/usr/bin/python3
for tool in orca speech-dispatcher localedef xdotool xset; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (tools/install-deps.sh installs it)"
done
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    skip "the espeak-ng module of speech-dispatcher is missing (speech-dispatcher-espeak-ng)"
"$PY" -c 'import orca.orca_platform, speechd, pyatspi' 2>/dev/null ||
    skip "Orca's Python modules do not load in $PY"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    say "run this inside with-atspi-bus.sh"
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quembar-orca.XXXXXX")
speechd_pid="" orca_pid=""
namespace=()

show_logs() {
    local log
    for log in "$work/speechd.out" "$work/orca.out"; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log") ---" >&2
        tail -n 40 "$log" >&2
    done
    if [ -s "$work/orca.log" ]; then
        echo "--- the last lines of Orca's debug log ---" >&2
        tail -n 60 "$work/orca.log" >&2
    fi
}

fail() {
    say "$*"
    show_logs
    exit 1
}

# shellcheck source=../poll.sh
. "$here/../poll.sh"

alive() { [ -n "$1" ] && [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# stop PID [SIGNALLED [SIGNAL]]: asks a process to end (or, if given, the
# process that gets the signal), waits for it with a deadline, and kills it if
# it will not.
stop() {
    local pid=$1 signalled=${2:-$1} signal=${3:-TERM} deadline
    alive "$pid" || { wait "$pid" 2>/dev/null || true; return 0; }
    kill "-$signal" "$signalled" 2>/dev/null || true
    deadline=$(($(now_ms) + 5000))
    while alive "$pid" && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.02; done
    if alive "$pid"; then kill -KILL "$pid" 2>/dev/null || true; fi
    wait "$pid" 2>/dev/null || true
}

# Orca itself: in a PID namespace it is the child of unshare, which passes
# no signal on; ending unshare ends it too (--kill-child). Orca's own
# shutdown on SIGTERM takes its time for a session that is thrown away here,
# so it is ended outright.
orca_process() {
    local child
    [ ${#namespace[@]} -gt 0 ] || { echo "$orca_pid"; return; }
    child=$(cat "/proc/$orca_pid/task/$orca_pid/children" 2>/dev/null || true)
    echo "${child%% *}"
}

cleanup() {
    local orca modules module
    if [ -n "$orca_pid" ]; then
        orca=$(orca_process)
        stop "$orca_pid" "${orca:-$orca_pid}" KILL
    fi
    if [ -n "$speechd_pid" ]; then
        # Its modules (sd_espeak-ng) are its children; one that outlives it
        # would be left to init.
        modules=$(pgrep -P "$speechd_pid" 2>/dev/null || true)
        stop "$speechd_pid"
        for module in $modules; do stop "$module"; done
    fi
    if [ -n "${QUEMBAR_ORCA_KEEP:-}" ]; then
        say "records kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Spanish as spoken in Mexico, for Orca's messages and role names and for the
# program's decimal separator. The locale is built here, into the run's own
# directory, so the machine's locales are left as they are.
mkdir -p "$work/locale" "$work/home" "$work/orca" "$work/speechd/modules" "$work/speechd-log"
localedef -i es_MX -f UTF-8 "$work/locale/es_MX.UTF-8" >"$work/localedef.out" 2>&1 ||
    skip "the es_MX.UTF-8 locale cannot be built: $(tail -n 1 "$work/localedef.out")"
export LOCPATH="$work/locale" LANG=es_MX.UTF-8 LC_ALL=es_MX.UTF-8 LANGUAGE=es_MX:es
export HOME="$work/home"

# speech-dispatcher of its own: its socket in this run's runtime directory,
# espeak-ng as its only module, the symbol rules that put punctuation into
# words, and sound to libao's null driver.
echo "default_driver=null" >"$HOME/.libao"
cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 2
LogDir "$work/speechd-log"
AudioOutputMethod "libao"
DefaultLanguage "es"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
EOF
if [ -f /etc/speech-dispatcher/modules/espeak-ng.conf ]; then
    sed 's/^Debug .*//' /etc/speech-dispatcher/modules/espeak-ng.conf >"$work/speechd/modules/espeak-ng.conf"
fi
# The module logs what it is asked to say.
echo "Debug 1" >>"$work/speechd/modules/espeak-ng.conf"

socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
mkdir -p "$(dirname "$socket")"
# Orca's speech client would start a server of its own, detached from this
# script, if it did not find this one.
export SPEECHD_ADDRESS="unix_socket:$socket"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --communication-method unix_socket --socket-path "$socket" \
    --log-dir "$work/speechd-log" >"$work/speechd.out" 2>&1 &
speechd_pid=$!
_speechd_up() {
    alive "$speechd_pid" || skip "speech-dispatcher ended at once: $(tail -n 3 "$work/speechd.out")"
    [ -S "$socket" ]
}
wait_until "speech-dispatcher's socket" _speechd_up

# Orca's settings: speech through speech-dispatcher in Spanish of Mexico, the
# punctuation level asked for, no echo of the keys pressed (the test presses
# many), no tutorial hints, braille as asked and mouse review on.
cat >"$work/orca/user-settings.conf" <<EOF
{
  "general": {
    "enableSpeech": true,
    "speechServerFactory": "speechdispatcherfactory",
    "verbalizePunctuationStyle": $level,
    "speechVerbosityLevel": 1,
    "enableKeyEcho": false,
    "enableTutorialMessages": false,
    "enableMouseReview": true,
    "enableBraille": $braille,
    "voices": {
      "default": {"family": {"lang": "es", "dialect": "mx"}},
      "uppercase": {}, "hyperlink": {}, "system": {}
    }
  },
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
}
EOF

# Orca 49 and later keep their settings in GSettings (schemas
# org.gnome.Orca.*, at /org/gnome/orca/PROFILE/PART/) and read no
# user-settings.conf: the same settings go there too, in a key file of the
# run's own. Orca 43 and 48 have no such schemas and never look at it.
export XDG_CONFIG_HOME="$HOME/.config" GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<EOF
[org/gnome/orca/default/speech]
enable=true
speech-server-factory='speechdispatcherfactory'
punctuation-level='$punctuation'
verbosity-level='verbose'
speak-tutorial-messages=false

[org/gnome/orca/default/typing-echo]
key-echo=false

[org/gnome/orca/default/braille]
enabled=$braille

[org/gnome/orca/default/mouse-review]
enabled=true

[org/gnome/orca/default/voice-sets/primary/default]
family-lang='es'
family-dialect='mx'
EOF

# Orca writes its debug log through a buffered file, so a line can sit unseen
# for as long as nothing else is written. The log is opened line-buffered
# here instead, before Orca's own start-up runs, which is what --debug-file
# does otherwise.
cat >"$work/start-orca.py" <<'EOF'
import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8", errors="replace")
sys.argv = ["orca", "--user-prefs", sys.argv[2]]
runpy.run_path("/usr/bin/orca", run_name="__main__")
EOF

# Orca refuses to start while another Orca of the same user runs (it looks
# for one by process name), and runs of this test in parallel are of the same
# user: in a PID namespace of its own it sees only itself.
if unshare --pid --fork --kill-child --mount-proc true >/dev/null 2>&1; then
    namespace=(unshare --pid --fork --kill-child --mount-proc)
else
    say "no PID namespace to be had: Orca may meet another Orca of this user"
fi
"${namespace[@]}" "$PY" "$work/start-orca.py" "$work/orca.log" "$work/orca" \
    >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca is ready once it has said that the screen reader is on, its first
# utterance, which it makes after it has registered for the events and the
# keys, before its event loop runs: Orca 43 and 48 alike, in any language.
# (The line Orca 43 wrote after it, "Startup complete notification made",
# is gone from Orca 48.) Orca that ends first, or does not get there in
# time, cannot start here.
deadline=$(($(now_ms) + WAIT_SECONDS * 1000))
until grep -q 'SPEECH OUTPUT: ' "$work/orca.log" 2>/dev/null; do
    if ! alive "$orca_pid"; then
        show_logs
        skip "Orca ended before it was ready"
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
        show_logs
        skip "Orca was not ready after ${WAIT_SECONDS}s"
    fi
    sleep 0.02
done
say "Orca is ready (punctuation level: $punctuation)"

set +e
"$PY" -I "$here/orca_test.py" --punctuation "$punctuation" --orca-log "$work/orca.log" \
    --synth-log "$work/speechd-log/espeak-ng.log" --binary "$binary" "${braille_flag[@]}"
status=$?
set -e
if [ "$status" -ne 0 ]; then
    alive "$orca_pid" || say "Orca is no longer running"
    show_logs
fi
say "exit status $status"
exit "$status"
