#pragma once

#include "image/BuildFileData.h"

// The image of a list for a browser, in the board's format: real types, gzip
// bodies where smaller, a real 404 and folder index pages.
TBuiltImage BuildWebImage(const TFileList& list, const TBuildOptions& options);

// Whether a body of this type is worth trying to gzip.
bool Compressible(const Text& contentType, bool gzipHtml);
