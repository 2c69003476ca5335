# Run by cpack after it made the packages: writes the winget manifest of the
# ZIP beside it, a portable package whose two programs winget puts on the
# PATH, with the ZIP's SHA-256.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  file(SHA256 ${package} sha256)
  string(TOUPPER ${sha256} sha256)
  get_filename_component(zip ${package} NAME)
  # Beside the packages, where cpack puts them once this script has run.
  string(REGEX REPLACE "\\.zip$" ".winget.yaml" manifest ${CPACK_PACKAGE_DIRECTORY}/${zip})
  file(WRITE ${manifest} "# yaml-language-server: $schema=https://aka.ms/winget-manifest.singleton.1.6.0.schema.json
PackageIdentifier: Tavo.TavoSend
PackageVersion: ${CPACK_PACKAGE_VERSION}
PackageLocale: en-US
Publisher: ${CPACK_PACKAGE_VENDOR}
PackageName: Tavo Send
License: Proprietary
ShortDescription: ${CPACK_TAVO_DESCRIPTION}
Commands:
  - tavo
  - tavosend
Installers:
  - Architecture: x64
    InstallerType: zip
    NestedInstallerType: portable
    NestedInstallerFiles:
      - RelativeFilePath: tavo.exe
        PortableCommandAlias: tavo
      - RelativeFilePath: tavosend.exe
        PortableCommandAlias: tavosend
    InstallerUrl: ${CPACK_TAVO_DOWNLOAD_URL}/${zip}
    InstallerSha256: ${sha256}
ManifestType: singleton
ManifestVersion: 1.6.0
")
  message(STATUS "winget manifest: ${manifest}")
endforeach()
