#pragma once

#include "framework/Text.h"

// Whether a web name carries a bundler's content hash, so that a browser may
// keep it for ever: the last part of the file name before its extension,
// after the last '-' or '.', is either 8 to 64 hexadecimal digits with at
// least one digit and one letter a-f ("index-3f2a1b9c.js",
// "app.4e5f6a7b.css"), or exactly 8 letters and digits with at least one
// digit, one upper-case and one lower-case letter ("index-BxQz3a9K.js").
// A name without an extension, or with nothing before the hash, is not.
bool Fingerprinted(const Text& webName);
