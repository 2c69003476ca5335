#!/usr/bin/env bash
# Installs a build into a staging folder and checks what an installed tool
# needs: the files in their places, programs that answer --help without a
# display, a desktop entry desktop-file-validate accepts, manual pages that
# man renders without a warning.
# Usage: InstallLayout.sh BUILD_DIR VERSION [CMAKE]
set -uo pipefail
build=$1
version=$2
cmake=${3:-cmake}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$stage" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

for file in bin/tavo bin/tavosend share/applications/tavosend.desktop \
    share/icons/hicolor/scalable/apps/tavosend.svg share/man/man1/tavo.1 \
    share/man/man1/tavosend.1 share/bash-completion/completions/tavo; do
    [ -f "$stage/$file" ] || fail "$file is not installed"
done
for program in tavo tavosend; do
    [ -x "$stage/bin/$program" ] || fail "bin/$program is not executable"
done

# No display of any kind: the window system must not even be started.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${headless[@]}" "$stage/bin/tavo" --help) || fail "tavo --help exits $?"
[[ $out == *"Usage: tavo"* ]] || fail "tavo --help prints: $out"
out=$("${headless[@]}" "$stage/bin/tavosend" --help) || fail "tavosend --help exits $?"
[[ $out == "Usage: tavosend"* ]] || fail "tavosend --help prints: $out"
out=$("${headless[@]}" "$stage/bin/tavosend" --version) || fail "tavosend --version exits $?"
[ "$out" = "tavosend $version" ] || fail "tavosend --version prints: $out"
out=$("$stage/bin/tavo" --version) || fail "tavo --version exits $?"
[ "$out" = "tavo $version" ] || fail "tavo --version prints: $out"
err=$("${headless[@]}" "$stage/bin/tavosend" --bogus 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "tavosend --bogus exits $status"
[[ $err == *'unknown option "--bogus"'* ]] || fail "tavosend --bogus says: $err"

out=$(desktop-file-validate "$stage/share/applications/tavosend.desktop" 2>&1) \
    || fail "desktop-file-validate: $out"

for page in tavo tavosend; do
    file=$stage/share/man/man1/$page.1
    warnings=$(MANWIDTH=80 man -l --warnings "$file" 2>&1 >/dev/null) || fail "man -l $page.1 exits $?"
    [ -z "$warnings" ] || fail "man -l $page.1 warns: $warnings"
    grep -q "tavosend $version" "$file" || fail "$page.1 does not give version $version"
done

[ $failures -eq 0 ] && echo "installed as it should be"
exit $((failures > 0))
