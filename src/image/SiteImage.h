#pragma once

#include "image/BuildFileData.h"
#include "site/TFileList.h"

#include <memory>

// A folder scanned and built as the window's "Find Files" and "Build Data"
// do it: the records in image order and the image built from them.
struct TSiteImage {
    TFileList Files;
    TBuiltImage Image;
};

// Raises what the build raises, "Error: Cannot read folder ROOT" where the
// window would silently list nothing, and "Error: No files found in ROOT"
// for a tree without files.
TSiteImage BuildSite(const Text& root);

// Whether a command's source names a site's folder rather than an image file.
bool IsSiteFolder(const Text& source);

// A site's folder scanned and built as the window does, or an image file
// loaded as it is once LoadValidImage finds it sound.
std::unique_ptr<TMemoryStream> LoadSourceImage(const Text& source);
