#pragma once

#include "framework/TMemoryStream.h"
#include "site/TFileRecord.h"

// Appends the record's entry to an image that holds its table already, sets
// its slot, and position404 (the build's) for a "404.html"; false, doing
// nothing, without an image.
bool AddToData(const TFileRecord& record, TMemoryStream* image, int32_t& position404);

// Whether the record is the page that answers every path no file has: a
// "404.html" anywhere in the tree.
bool IsFallbackPage(const TFileRecord& record);
