#!/usr/bin/env bash
# The Win32 window under Wine on an X display, against the Linux virtual
# board on COM ports that Wine maps to its pseudo-terminals. First the
# window's in-process test (its send and close need a board on COM5), its
# places once more on a screen of 144 DPI, then tavosend.exe itself on
# COM6, driven with xdotool as a person would: type the folder and the port,
# click the three buttons, answer the boxes with Enter, send to a port that
# is not there, close the window; and the window's --web. The board's EEPROM then holds the image
# and zeros. Run under a running
# wineserver with WINEPREFIX and DISPLAY set (a window manager on it);
# restarts the server, since Wine reads its port map and DPI only at start.
# Usage: WineWindow.sh TEST_WINAPP_EXE TAVOSEND_EXE LINUX_TAVO
set -euo pipefail
test_exe=$(realpath "$1") exe=$(realpath "$2") linux=$(realpath "$3")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 </dev/null || true
    for port in COM5 COM6; do
        wine reg delete 'HKLM\Software\Wine\Ports' /v $port /f >/dev/null 2>&1 </dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out "$work"/*.err; do echo "--- $f"; cat "$f"; done
    import -window root "$work/screen.png" 2>/dev/null && cp "$work/screen.png" /tmp/WineWindow-failed.png \
        && echo "the screen: /tmp/WineWindow-failed.png"
    exit 1
}
. "$(dirname "${BASH_SOURCE[0]}")/WaitFor.sh"

# Wine reads its port map and its DPI only when its server starts.
restart_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# Starts a board of 4096 bytes keeping its EEPROM in $work/$1.bin and maps
# its pseudo-terminal to COM port $2.
board() {
    "$linux" board --size 4096 --eeprom "$work/$1.bin" -q > "$work/$1.out" 2>"$work/$1.err" &
    pids+=($!)
    wait_for 100 test -s "$work/$1.out" || fail "the board $1 printed no device"
    local pty
    pty=$(head -n 1 "$work/$1.out")
    wine reg add 'HKLM\Software\Wine\Ports' /v "$2" /d "$pty" /f >/dev/null 2>&1 </dev/null
}
board inprocess COM5
board window COM6
restart_wine

mkdir "$work/test"
(cd "$work/test" && TAVO_BOARD_PORT=COM5 TAVO_BOARD_EEPROM="Z:$work/inprocess.bin" \
    wine "$test_exe" > "$work/test.out" 2>&1 </dev/null) || fail "the window's in-process test failed"
if grep -q SKIPPED "$work/test.out"; then fail "a window test was skipped"; fi

# Started on a 150 % screen, as Wine's registry sets it for its next server.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 </dev/null
restart_wine
status=0
(cd "$work/test" && TAVO_WINDOW_DPI=144 wine "$test_exe" --gtest_filter='Design.*Dpi*' \
    > "$work/dpi.out" 2>&1 </dev/null) || status=$?
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 </dev/null
restart_wine
[ "$status" = 0 ] && grep -q '^\[  PASSED  \] 1 test' "$work/dpi.out" || fail "the window's places at 144 DPI"

# A person's use: a site with a 404 page and a file of every byte value.
mkdir -p "$work/site/img" "$work/person"
printf '<html>home</html>\n' > "$work/site/index.html"
printf '<html>not here</html>\n' > "$work/site/404.html"
for _ in 1 2 3; do printf "$(printf '\\%03o' $(seq 0 255))"; done > "$work/site/img/bytes.bin"
"$linux" build "$work/site" -o "$work/image.dat" >/dev/null

(cd "$work/person" && exec wine "$exe" > "$work/person.out" 2>&1 </dev/null) &
window_pid=$!
pids+=($window_pid)
window=
find_window() { window=$(xdotool search --onlyvisible --name '^Tavo Send$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
wait_for 300 find_window || fail "no window \"Tavo Send\""
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# The X window is the client area: the design's pixels at 96 DPI.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
replace_text() {
    click "$1" "$2"
    xdotool key --clearmodifiers End shift+Home BackSpace
    xdotool type --delay 15 "$3"
}
replace_text 109 18 "Z:$work/site"   # Root
replace_text 226 18 COM6             # Port's text
click 77 60                          # Find Files
click 157 60                         # Build Data
click 237 60                         # Send Data

# Each box is answered with Enter once it has the focus: a box titled $1,
# other than the one answered before, within $2 tenths of a second.
answered=
box=
title=
find_box() {
    box=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$box" ] && [ "$box" != "$answered" ]
}
box_gone() { ! xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -x "$box" >/dev/null; }
answer_box() {
    title=$1
    wait_for "$2" find_box || fail "no box: $3"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key Return
    wait_for 50 box_gone || fail "Enter did not close the box: $3"
    answered=$box
}
answer_box Information 150 "Found QV with 4096 byte EEPROM"
# The whole EEPROM goes out: 128 pages of 20 ms and more.
answer_box Information 600 "Download complete"

cmp -s "$work/image.dat" "$work/person/Test.dat" || fail "Test.dat is not the image tavo builds"
size=$(stat -c %s "$work/image.dat")
cmp -n "$size" "$work/image.dat" "$work/window.bin" || fail "the EEPROM does not hold the image"
cmp -s <(tail -c +"$((size + 1))" "$work/window.bin") <(head -c "$((4096 - size))" /dev/zero) \
    || fail "the EEPROM past the image is not cleared"

# A port that leads nowhere: the standard error box, under the program's name.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
replace_text 226 18 COM9
click 237 60
answer_box tavosend 150 "Error accessing specified device (Error: 2)"

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
window_gone() { ! kill -0 "$window_pid" 2>/dev/null; }
wait_for 100 window_gone || fail "the window did not close"

# --web, as on Linux: the window says so in its caption.
(cd "$work/person" && exec wine "$exe" --web > "$work/web.out" 2>&1 </dev/null) &
window_pid=$!
pids+=($window_pid)
find_web() { window=$(xdotool search --onlyvisible --name '^Tavo Send \(--web\)$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
wait_for 300 find_web || fail "no window \"Tavo Send (--web)\" for --web"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
wait_for 100 window_gone || fail "the --web window did not close"
echo "WineWindow: the window's in-process test on COM5, its places at 144 DPI, and a person's find, build, send and missing port on COM6, and --web passed"
