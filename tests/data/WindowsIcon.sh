#!/usr/bin/env bash
# Fails when data/tavosend.ico is not what tools/make-windows-icon draws from
# data/tavosend.svg: the Windows program would show an older picture.
# Usage: WindowsIcon.sh SOURCE_DIR
set -euo pipefail
made=$(mktemp --suffix=.ico)
trap 'rm -f "$made"' EXIT
"$1/tools/make-windows-icon" "$made"
cmp -s "$made" "$1/data/tavosend.ico" \
    || { echo "data/tavosend.ico is older than data/tavosend.svg: run tools/make-windows-icon"; exit 1; }
