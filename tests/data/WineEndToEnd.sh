#!/usr/bin/env bash
# tavo.exe against a board on a real line: the Linux virtual board on a
# pseudo-terminal, which Wine maps to COM7. A send writes the image byte for
# byte at 57600 8N1, Ctrl-C (a SIGINT, which Wine delivers as the console's
# Ctrl-C event) stops a send after a whole page, a missing port is named as
# Windows names it, and the port list shows the mapped port. Run under a running wineserver with
# WINEPREFIX set; restarts it, since Wine reads its port map only at start.
# Windows' "(Error: 5)" for a port another program holds cannot be shown:
# Wine does not enforce exclusive opens of a serial device.
# Usage: WineEndToEnd.sh TAVO_EXE LINUX_TAVO
set -euo pipefail
exe=$1 linux=$2
work=$(mktemp -d)
board=
cleanup() {
    [ -z "$board" ] || kill "$board" 2>/dev/null || true
    wine reg delete 'HKLM\Software\Wine\Ports' /v COM7 /f >/dev/null 2>&1 </dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.err; do echo "--- $f"; cat "$f"; done; exit 1; }

mkdir "$work/site"
printf '<html>home</html>\n' > "$work/site/index.html"
# Every byte value, past the first page, so that no byte is mangled on the way.
for _ in 1 2 3 4 5 6 7 8; do printf "$(printf '\\%03o' $(seq 0 255))"; done > "$work/site/bytes.bin"
"$linux" build "$work/site" -o "$work/image.dat" >/dev/null

# A small EEPROM: a send writes all of it, 32 bytes a page.
"$linux" board --size 4096 --eeprom "$work/eeprom.bin" -q > "$work/board.out" 2>"$work/board.err" &
board=$!
for _ in $(seq 100); do [ -s "$work/board.out" ] && break; sleep 0.1; done
pty=$(head -n 1 "$work/board.out")
[ -c "$pty" ] || fail "the board printed no device"

wine reg add 'HKLM\Software\Wine\Ports' /v COM7 /d "$pty" /f >/dev/null 2>&1 </dev/null
wineserver -k >/dev/null 2>&1
wineserver -p >/dev/null 2>&1
wine cmd /c exit >/dev/null 2>&1 </dev/null

# Stopped once it writes pages: the EEPROM, blank before, holds whole pages
# of the image (zeros past it) and nothing after the last one.
wine "$exe" send "$work/image.dat" --port COM7 --whole > "$work/stop.out" 2>"$work/stop.err" </dev/null &
sender=$!
for _ in $(seq 200); do grep -q '^Writing' "$work/stop.err" && break; sleep 0.05; done
sleep 0.3
kill -INT "$sender"
status=0
wait "$sender" || status=$?
[ "$status" = 1 ] || fail "a stopped send ended with status $status"
sed -i 's/\r$//' "$work/stop.err"
written=$(sed -n 's/^Error: Download stopped after \([0-9]*\) of 128 pages$/\1/p' "$work/stop.err")
[ -n "$written" ] && [ "$written" -gt 0 ] || fail "no stop after a page"
cmp -s <(head -c $((written * 32)) "$work/eeprom.bin") \
    <(cat "$work/image.dat" /dev/zero | head -c $((written * 32))) \
    || fail "the pages before the stop do not hold the image"
cmp -s <(tail -c +$((written * 32 + 1)) "$work/eeprom.bin") \
    <(head -c $((4096 - written * 32)) /dev/zero | tr '\0' '\377') \
    || fail "a page after the stop was written"

wine "$exe" send "$work/image.dat" --port COM7 --whole > "$work/send.out" 2>"$work/send.err" </dev/null \
    || fail "send on COM7 failed"
cmp -n "$(stat -c %s "$work/image.dat")" "$work/image.dat" "$work/eeprom.bin" \
    || fail "the EEPROM does not hold the image"
cmp -s <(tail -c +"$(( $(stat -c %s "$work/image.dat") + 1 ))" "$work/eeprom.bin") \
    <(head -c "$(( 4096 - $(stat -c %s "$work/image.dat") ))" /dev/zero) \
    || fail "the EEPROM past the image is not cleared"
settings=$(stty -F "$pty" -a)
for want in 'speed 57600 baud' ' cs8 ' ' -parenb ' ' -cstopb '; do
    [[ " ${settings//$'\n'/ } " == *"$want"* ]] || fail "line settings lack '$want': $settings"
done

if wine "$exe" send "$work/image.dat" --port COM9 > "$work/missing.out" 2>"$work/missing.err" </dev/null; then
    fail "send on a missing COM9 succeeded"
fi
# Windows programs end their lines with CR LF.
sed -i 's/\r$//' "$work/missing.err"
grep -q '^Error accessing specified device (Error: 2) $' "$work/missing.err" || fail "no (Error: 2)"
grep -q '^Port "COM9" (\\\\.\\COM9) does not exist\. COM ports here: .*COM7' "$work/missing.err" \
    || fail "no plain words for the missing port"

wine "$exe" ports --json > "$work/ports.out" 2>"$work/ports.err" </dev/null || fail "ports failed"
grep -q '"device": "COM7"' "$work/ports.out" || fail "ports --json does not list COM7"
echo "WineEndToEnd: send on COM7, a stop after a whole page, missing COM9 and the port list passed"
