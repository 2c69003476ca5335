#!/usr/bin/env bash
# Fails when data/tavosend.ico does not show data/tavosend.svg: a size is
# missing or extra, or a picture differs from the SVG drawn at its size by
# more than rasterizers differ. Bytes are not compared: another machine's
# ImageMagick encodes and anti-aliases the same picture differently.
# Usage: WindowsIcon.sh SOURCE_DIR
set -euo pipefail
source=$1
icon=$source/data/tavosend.ico
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Normalized root-mean-square difference over all channels, alpha included.
tolerance=0.03
want=$("$source/tools/make-windows-icon" --sizes)
have=$(identify -format '%w ' "$icon" | sed 's/ $//')
if [ "$have" != "$want" ]; then
    echo "data/tavosend.ico holds the sizes '$have', not '$want': run tools/make-windows-icon"
    exit 1
fi
status=0
index=0
for size in $want; do
    convert "$icon[$index]" "PNG32:$work/icon.png"
    "$source/tools/make-windows-icon" --draw "$size" "$work/drawn.png"
    # compare prints "absolute (normalized)" and exits 1 when the pictures differ at all.
    measured=$(compare -metric RMSE "$work/icon.png" "$work/drawn.png" null: 2>&1 || true)
    difference=$(sed -E 's/.*\(([0-9.e+-]+)\).*/\1/' <<<"$measured")
    if ! awk -v d="$difference" -v t="$tolerance" 'BEGIN { exit !(d + 0 <= t) }'; then
        echo "data/tavosend.ico's ${size}x${size} picture differs from data/tavosend.svg by $difference (at most $tolerance): run tools/make-windows-icon"
        status=1
    fi
    index=$((index + 1))
done
exit $status
