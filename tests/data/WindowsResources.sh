#!/usr/bin/env bash
# Fails when a shipped Windows program lacks the icon or the version that
# Explorer and Apps & features show, or keeps its symbols and debug sections,
# which a release leaves out.
# Usage: WindowsResources.sh OBJDUMP VERSION PROGRAM...
set -euo pipefail
objdump=$1 version=$2
shift 2
status=0
for program in "$@"; do
    name=$(basename "$program")
    sections=$("$objdump" -h "$program")
    grep -q ' \.rsrc ' <<<"$sections" || { echo "$name has no resources"; status=1; }
    if grep -qE ' \.debug_| \.stab' <<<"$sections"; then
        echo "$name keeps its debug sections"
        status=1
    fi
    "$objdump" -t "$program" | grep 'no symbols' >/dev/null || { echo "$name keeps its symbols"; status=1; }
    # The version block's strings are UTF-16.
    texts=$(strings -a -el "$program")
    grep -qx "$name" <<<"$texts" || { echo "$name names no OriginalFilename"; status=1; }
    grep -qx "$version" <<<"$texts" || { echo "$name has no version $version"; status=1; }
    # The resource types at the top of the table: 14 the icon, 16 the version.
    types=$("$objdump" -p "$program" | grep -E '^0[0-9a-f]{2}   Entry: ID' || true)
    grep -q 'ID: 0x00000e,' <<<"$types" || { echo "$name has no icon"; status=1; }
    grep -q 'ID: 0x000010,' <<<"$types" || { echo "$name has no version resource"; status=1; }
done
exit $status
