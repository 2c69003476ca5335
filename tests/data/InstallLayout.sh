#!/usr/bin/env bash
# Installs a build into a staging folder and checks what an installed tool
# needs: the files in their places, programs that answer --help without a
# display, a desktop entry desktop-file-validate accepts, compressed manual
# pages that man renders without a warning; then that the uninstall removes
# every file and each folder it left empty, and nothing else.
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
    share/icons/hicolor/scalable/apps/tavosend.svg share/man/man1/tavo.1.gz \
    share/man/man1/tavosend.1.gz share/bash-completion/completions/tavo; do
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
    file=$stage/share/man/man1/$page.1.gz
    gzip -t "$file" 2>/dev/null || fail "$page.1.gz is no gzip file"
    # gzip -n: no name and a zero time in the header (bytes 4 to 9), so a
    # rebuild gives the same package.
    header=$(od -An -tx1 -N10 "$file" | tr -d ' \n')
    [ "$header" = 1f8b0800000000000203 ] || fail "$page.1.gz header is $header, not gzip -9n's"
    warnings=$(MANWIDTH=80 man -l --warnings "$file" 2>&1 >/dev/null) || fail "man -l $page.1 exits $?"
    [ -z "$warnings" ] || fail "man -l $page.1 warns: $warnings"
    zcat "$file" | grep "tavosend $version" >/dev/null || fail "$page.1 does not give version $version"
done

# Uninstall, beside what others keep in the same folders: a page of another
# tool in man1, another icon size under hicolor, and the desktop cache that a
# menu refresh leaves in applications.
touch "$stage/share/man/man1/other.1"
mkdir -p "$stage/share/icons/hicolor/48x48/apps" && touch "$stage/share/icons/hicolor/48x48/apps/other.png"
touch "$stage/share/applications/mimeinfo.cache"
"$(dirname "$0")/../../tools/remove-installed" "$build/install_manifest.txt" || fail "remove-installed exits $?"
while IFS= read -r file || [ -n "$file" ]; do
    [ -e "$file" ] && fail "$file is still there after the uninstall"
done <"$build/install_manifest.txt"
for gone in share/applications share/icons/hicolor/scalable share/bash-completion; do
    [ -e "$stage/$gone" ] && fail "$gone is still there after the uninstall"
done
for kept in bin share/man/man1/other.1 share/icons/hicolor/48x48/apps/other.png; do
    [ -e "$stage/$kept" ] || fail "the uninstall removed $kept"
done

[ $failures -eq 0 ] && echo "installed as it should be"
exit $((failures > 0))
