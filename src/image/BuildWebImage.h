#pragma once

#include "image/BuildFileData.h"

// The image of a list for a browser, in the board's format: each body
// gzipped where that makes its entry smaller (html only with GzipHtml;
// never formats that are compressed already), "404 Not Found" on the
// fallback entry, and the slots of folder addresses that no file takes
// pointed at their index page. Raises what BuildImage raises.
TBuiltImage BuildWebImage(const TFileList& list, const TBuildOptions& options);

// Whether a body of this type is worth trying to gzip.
bool Compressible(const Text& contentType, bool gzipHtml);
