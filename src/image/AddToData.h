#pragma once

#include "framework/TMemoryStream.h"
#include "site/TFileRecord.h"

// Appends the record's file entry to an image under construction: sets its
// slot, the build's position404 for a "404.html", then the entry length, the
// html flag and the stored response. False, with nothing done, when there is
// no image. The image must hold the table, with its position at 512 or further.
bool AddToData(const TFileRecord& record, TMemoryStream* image, int32_t& position404);

// Whether the record is the page that answers every path no file has: a
// "404.html" anywhere in the tree.
bool IsFallbackPage(const TFileRecord& record);
