#!/usr/bin/env bash
# Runs tavo's bash completion as bash would, word list and cursor set, and
# checks what it offers.
# Usage: TavoCompletion.sh COMPLETION_SCRIPT
set -uo pipefail
# shellcheck source=/dev/null
source "$1" || exit 1
failures=0

# complete WORD... : the offers for the last word, one line each, sorted
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tavo
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
    local wanted=$1
    shift
    local got
    got=$(complete_words "$@" | tr '\n' ' ')
    if [ "${got% }" != "$wanted" ]; then
        echo "FAIL: [$*] offers [${got% }], not [$wanted]" >&2
        failures=$((failures + 1))
    fi
}

cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
mkdir site
touch site.dat

expect "board boards build dump help ports preview scan send station verify" tavo ""
expect "scan send station" tavo s
expect "--help --version" tavo --
expect "--eeprom" tavo board --ee
expect "--exclude --gzip-html --help --json --keep-layout --list --minify --numbers --per-board --port --quick --quiet --save-as --series --since --strict --verbose --verify --web --whole" tavo send site --
expect "--web" tavo scan site --w
expect "" tavo build site --exclude ""
expect "-o" tavo build site -o
expect "site site.dat" tavo build si
expect "site site.dat" tavo send site --since si
expect "" tavo board --size ""
expect "" tavo ports ""
expect "" tavo boards ""
expect "send" tavo help se

# After --port: auto and the serial devices there are, with or without "=".
ports="auto"
for device in /dev/ttyACM* /dev/ttyS* /dev/ttyUSB* /dev/serial/by-id/*; do
    [ -e "$device" ] && ports+=" $device"
done
ports=$(printf '%s\n' $ports | sort | tr '\n' ' ')
expect "${ports% }" tavo send site --port ""
expect "${ports% }" tavo send site -p ""
expect "${ports% }" tavo send site --port = ""
expect "auto" tavo send site --port a

[ $failures -eq 0 ] && echo "completion offers what it should"
exit $((failures > 0))
