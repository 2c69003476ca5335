#pragma once

#include "framework/TMemoryStream.h"
#include "image/EFileDataTooLarge.h"
#include "site/TFileList.h"

#include <cstdint>
#include <memory>

// Offset of the current build's "404.html" entry, 0 when there is none yet.
// Every empty slot of the table points there at the end of a build.
extern int32_t Position404;

// Builds the file data image from the list, in list order. Null for an empty
// list. On any failure (EFOpenError, EReadError, EOutOfMemory,
// EFileDataTooLarge) the unfinished image is freed and the exception goes on.
std::unique_ptr<TMemoryStream> BuildFileData(const TFileList& list);
