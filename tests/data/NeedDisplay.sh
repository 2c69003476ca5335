#!/usr/bin/env bash
# tools/run's check before it starts the window: without a display it says
# so in one plain line and fails; with one it lets the window start.
# Usage: NeedDisplay.sh SOURCE_DIR
set -uo pipefail
check=$1/tools/need-display
status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$check" 2>&1)
code=$?
want='no display: the window needs a desktop session; `tavo` works here'
if [ "$code" != 1 ] || [ "$said" != "$want" ]; then
    echo "without a display: status $code and '$said', not 1 and '$want'"
    status=1
fi
for display in DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$display" "$check" 2>&1)
    code=$?
    if [ "$code" != 0 ] || [ -n "$said" ]; then
        echo "with $display: status $code and '$said', not 0 and nothing"
        status=1
    fi
done
exit $status
