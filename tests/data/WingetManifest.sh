#!/usr/bin/env bash
# The winget manifest cpack writes beside the ZIP: it names this version, the
# ZIP's own download address and SHA-256 (winget refuses a ZIP whose hash
# differs), and both programs as the commands it puts on the PATH.
# Usage: WingetManifest.sh ZIP VERSION
set -euo pipefail
zip=$1 version=$2
manifest=${zip%.zip}.winget.yaml
fail() {
    echo "FAIL: $*"
    exit 1
}
[ -f "$manifest" ] || fail "no manifest $manifest beside $zip"
value() { sed -n "s/^ *$1: //p" "$manifest"; }
[ "$(value PackageVersion)" = "$version" ] || fail "PackageVersion is $(value PackageVersion), not $version"
sha=$(sha256sum "$zip" | cut -d ' ' -f 1 | tr a-f A-F)
[ "$(value InstallerSha256)" = "$sha" ] || fail "InstallerSha256 $(value InstallerSha256) is not the ZIP's $sha"
[[ "$(value InstallerUrl)" == https://*/"$(basename "$zip")" ]] || fail "InstallerUrl $(value InstallerUrl)"
[ "$(value InstallerType)" = zip ] && [ "$(value NestedInstallerType)" = portable ] \
    || fail "not a portable package in a ZIP"
for program in tavo tavosend; do
    grep -qx "      - RelativeFilePath: $program.exe" "$manifest" || fail "$program.exe is not in the ZIP's list"
    grep -qx "        PortableCommandAlias: $program" "$manifest" || fail "no command $program"
done
echo "WingetManifest: the manifest names version $version, the ZIP's address and SHA-256 and both programs"
