#!/usr/bin/env bash
# Runs a test program as a user whose home, state and runtime folders are
# empty, and fails if the tests left anything in them: tests keep their
# remembered boards and registered virtual boards to themselves.
# Usage: TestsLeaveUserFolders.sh PROGRAM GTEST_FILTER
set -euo pipefail
program=$1
filter=$2
user=$(mktemp -d)
trap 'chmod -R u+rwx "$user"; rm -rf "$user"' EXIT
mkdir -m 700 "$user/home" "$user/state" "$user/runtime"
HOME="$user/home" XDG_STATE_HOME="$user/state" XDG_RUNTIME_DIR="$user/runtime" \
    XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    "$program" --gtest_filter="$filter" >"$user/log" 2>&1 || {
    cat "$user/log"
    exit 1
}
left=$(cd "$user" && find home state runtime -mindepth 1)
if [ -n "$left" ]; then
    echo "the tests left these in the user's folders:"
    echo "$left"
    exit 1
fi
