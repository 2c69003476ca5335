#!/usr/bin/env bash
# The Windows installer under Wine, silent both ways, as a user without an
# administrator would run it: /S installs the programs, the manual, the two
# Start-menu entries starting in Documents\Tavo, the Apps & features entry
# and tavo.exe on the user's PATH; the uninstaller's /S takes all of that
# away again, leaves what the user made in Documents\Tavo, and nothing else
# of the user's: a PATH too long for the installer to rewrite safely, or a
# Documents\Tavo the user had, stays. Run under a running wineserver with
# WINEPREFIX set.
# Usage: WineInstaller.sh INSTALLER_EXE
set -euo pipefail
installer=$(realpath "$1")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavo'
fail() {
    echo "FAIL: $*"
    exit 1
}
. "$(dirname "${BASH_SOURCE[0]}")/WaitFor.sh"
# A Windows folder of the prefix's user, as a Linux path.
unix_path() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null </dev/null | tr -d '"\r')" 2>/dev/null; }
# The user's own PATH; empty when there is none.
user_path() {
    { wine reg query 'HKCU\Environment' /v Path 2>/dev/null </dev/null || true; } | tr -d '\r' \
        | sed -n 's/.*REG_[A-Z_]*SZ *//p'
}

# Wine links the prefix's Documents to the home folder of whoever runs it,
# which no test may write: the prefix gets a Documents of its own.
documents=$(unix_path '%USERPROFILE%\Documents')
if [ -L "$documents" ]; then
    rm "$documents"
    mkdir "$documents"
fi
programs=$(unix_path '%LOCALAPPDATA%\Programs\Tavo')
menu=$(unix_path '%APPDATA%\Microsoft\Windows\Start Menu\Programs')
work=$(unix_path '%USERPROFILE%\Documents\Tavo')
[ -n "$programs" ] && [ -n "$menu" ] && [ -n "$work" ] || fail "the prefix's folders"
[ ! -e "$programs" ] || fail "$programs is there before the install"
path_before=$(user_path)

wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the silent install failed"
for file in tavo.exe tavosend.exe README.txt manual/tavo.html manual/tavosend.html Uninstall.exe; do
    [ -f "$programs/$file" ] || fail "not installed: $file"
done
[ -d "$work" ] || fail "no working folder $work"
for entry in "Tavo Send" "Tavo Send (--web)"; do
    link="$menu/$entry.lnk"
    [ -f "$link" ] || fail "no Start-menu entry \"$entry\""
    # The link's strings: the program and the folder it starts in.
    strings -a -el "$link" | grep -i 'Documents\\Tavo$' >/dev/null || fail "\"$entry\" does not start in Documents\\Tavo"
done
strings -a -el "$menu/Tavo Send (--web).lnk" | grep -x -- '--web' >/dev/null || fail "the --web entry has no --web"
entry=$(wine reg query "$key" 2>/dev/null </dev/null | tr -d '\r')
for value in 'DisplayName *REG_SZ *Tavo Send$' 'DisplayVersion *REG_SZ *[0-9]' 'DisplayIcon *REG_SZ *.*tavosend.exe,0$' \
    'UninstallString *REG_SZ'; do
    grep -q "$value" <<<"$entry" || fail "Apps & features entry lacks $value: $entry"
done
user_path | tr ';' '\n' | grep -ix '.*\\Programs\\Tavo' >/dev/null || fail "tavo.exe is not on the user's PATH: $(user_path)"
version=$(wine "$programs/tavo.exe" --version 2>/dev/null </dev/null | tr -d '\r')
[[ "$version" == tavo* ]] || fail "the installed tavo.exe does not run: $version"

# An image the user saved stays; everything the installer put goes.
printf 'mine' > "$work/Test.dat"
wine "$programs/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself, after the first has returned.
wait_for 300 test ! -e "$programs" || fail "$programs is still there: $(ls -R "$programs")"
wait_for 100 sh -c '! wine reg query "$0" >/dev/null 2>&1 </dev/null' "$key" || fail "the Apps & features entry stayed"
for entry in "Tavo Send" "Tavo Send (--web)"; do
    [ ! -e "$menu/$entry.lnk" ] || fail "the Start-menu entry \"$entry\" stayed"
done
[ "$(cat "$work/Test.dat")" = mine ] || fail "the user's Test.dat went"
[ "$(user_path)" = "$path_before" ] || fail "the user's PATH is not as before: $(user_path), was $path_before"
rm -rf "$work"

# A PATH longer than the installer's strings hold (1024 characters), which
# writing back would cut short, stays as it is; so does a Documents\Tavo the
# user had before, though empty.
long_path=$(printf 'C:\\Tools\\Folder%04d;' $(seq 60))
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f </dev/null >/dev/null 2>&1
[ "$(user_path)" = "$long_path" ] || fail "could not give the user a long PATH: $(user_path)"
mkdir "$work"
wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the silent install over a long PATH failed"
[ "$(user_path)" = "$long_path" ] || fail "the install changed a long PATH: $(user_path)"
wine "$programs/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the second silent uninstall failed"
wait_for 300 test ! -e "$programs" || fail "$programs is still there after the second uninstall"
[ "$(user_path)" = "$long_path" ] || fail "the uninstall changed a long PATH: $(user_path)"
[ -d "$work" ] || fail "the uninstall took the user's own $work"
rmdir "$work"
if [ -n "$path_before" ]; then
    wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$path_before" /f </dev/null >/dev/null 2>&1
else
    wine reg delete 'HKCU\Environment' /v Path /f </dev/null >/dev/null 2>&1
fi
echo "WineInstaller: the silent install put the programs, the manual, the Start-menu entries, the entry in Apps & features and the PATH, and the silent uninstall took them away; a PATH too long to change and the user's own Documents\\Tavo stayed"
