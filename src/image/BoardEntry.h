#pragma once

#include "framework/TMemoryStream.h"
#include "framework/Text.h"

#include <cstdint>

struct TSiteImage;

// A file of each board's own, laid behind every entry of the site's image:
// the table's slot for it holds the same offset on every board, so two
// boards' images differ only in that entry's bytes.

// The type the board is told for the file: the board's three, or with
// webTypes what a browser needs.
Text BoardEntryType(const Text& webName, bool webTypes);

// The bytes an entry of bodySize bytes of contentType adds to an image.
int64_t BoardEntrySize(const Text& contentType, int64_t bodySize);

// Why webName cannot have an entry of its own behind image: "" when its slot
// is free (no file took it, or only the 404 entry fills it). site: the
// site's build when SOURCE was a folder, which tells also its 404 page and
// the folder addresses answered with an index; otherwise only the table is
// read.
Text BoardEntryFault(const TMemoryStream& image, const Text& webName, const TSiteImage* site);

// Appends the entry behind the image's bytes and points webName's slot at
// it. The image must be one whose fault above was "".
void AddBoardEntry(
    TMemoryStream& image, const Text& webName, const Text& contentType, const Text& body);
