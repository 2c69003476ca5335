#pragma once

#include "framework/Text.h"

// The lower-cased extension of a local path, "." included ("" when the last
// component has none): a dot in a folder's name never counts.
Text LowerExtension(const Text& fullName);

// The Content-Type a browser needs for a file, by its extension compared
// without case; "application/octet-stream" for any other.
Text WebContentType(const Text& fullName);

// Whether a browser refuses a file served as "unknown" (an SVG, a module,
// and under nosniff CSS and scripts).
bool RefusedAsUnknown(const Text& fullName);
