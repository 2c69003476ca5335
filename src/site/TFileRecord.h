#pragma once

#include "framework/Text.h"

#include <cstdint>

// One web file found below the root directory. Made once by the scan and
// never changed afterwards.
class TFileRecord {
public:
    // dirPath ends in "/", webDir begins and ends in "\"; webTypes takes the
    // type a browser needs instead of the board's three, and the slot of the
    // path a browser sends.
    TFileRecord(const Text& name, const Text& dirPath, const Text& webDir, bool webTypes = false);

    const Text FullName; // local path
    const Text WebName; // "/img/logo.gif", as the user wrote it
    // What a browser asks for: with webTypes WebName as BrowserPath encodes
    // it ("/my%20page.html"), else WebName byte for byte, as the window has it.
    const Text Path;
    const uint8_t Reference; // sum of Path's bytes, modulo 256
    const Text ContentType; // "image/gif", "text/html" or "unknown", or a browser's type

    static Text Back2FowardSlash(const Text& text);
    static uint8_t Filename2Reference(const Text& text);
    // Content type from the lower-cased extension of a local path.
    static Text ContentTypeOf(const Text& fullName);
};
