#pragma once

#include "framework/TMemoryStream.h"
#include "image/EFileDataTooLarge.h"
#include "image/TBuildOptions.h"
#include "site/IndexAliases.h"
#include "site/TFileList.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A built image with what the build knows of it.
struct TBuiltImage {
    std::unique_ptr<TMemoryStream> Data; // null for an empty list
    std::vector<int64_t> Offsets; // where each record's entry starts, in list order
    int Entry404 = -1; // the record whose entry fills the empty slots; -1 for none
    // That entry's offset, 0 for none: every empty slot holds it. The build's
    // own, so builds on several threads cannot mix theirs.
    int32_t Position404 = 0;
    std::vector<int64_t> Stored; // each record's whole entry in bytes, in list order
    std::vector<int64_t> Saved; // bytes each entry saved by gzip
    std::vector<int64_t> Minified; // bytes each entry saved by minifying
    // Files the minifier refused, stored as they are: web name and why.
    std::vector<std::pair<Text, Text>> MinifyRefused;
    std::vector<TIndexAlias> Aliases; // folder addresses answered with their index
};

// Builds the image from the list in list order (options.Web: as
// BuildWebImage does); on a failure the unfinished image is freed.
TBuiltImage BuildImage(const TFileList& list, const TBuildOptions& options = {});

// "Build Data": the image alone, null for an empty list.
inline std::unique_ptr<TMemoryStream> BuildFileData(const TFileList& list)
{
    return BuildImage(list).Data;
}
