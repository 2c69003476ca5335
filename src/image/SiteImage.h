#pragma once

#include "image/BuildFileData.h"
#include "site/TFileList.h"
#include "site/TScanReport.h"

#include <memory>

// A folder scanned and built as the window's "Find Files" and "Build Data"
// do it: the records in image order and the image built from them.
struct TSiteImage {
    TFileList Files;
    TBuiltImage Image;
};

// Scans and builds a site's folder, leaving out leaveOut (the command's
// output); what the scan left out reaches report before the build starts.
TSiteImage BuildSite(const Text& root, TScanReport* report = nullptr, const Text& leaveOut = {},
    const TBuildOptions& options = {});

// Whether a command's source names a site's folder rather than an image file.
bool IsSiteFolder(const Text& source);

// A site's folder built as BuildSite builds it, or an image file once
// LoadValidImage finds it sound.
std::unique_ptr<TMemoryStream> LoadSourceImage(const Text& source, TScanReport* report = nullptr,
    const Text& leaveOut = {}, const TBuildOptions& options = {}, TSiteImage* built = nullptr);
