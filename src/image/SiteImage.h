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

// Raises what the build raises, "Error: Cannot read folder ROOT" where the
// window would silently list nothing, and "Error: No files found in ROOT"
// for a tree without files. The file at leaveOut (the command's output) is
// not scanned. What the scan left out goes to report when one is given,
// before the build starts, so a caller can show it when the build fails.
// options: the scan's types and exclude rules and the build's; with Strict
// a file that no slot reaches raises before anything is built.
TSiteImage BuildSite(const Text& root, TScanReport* report = nullptr, const Text& leaveOut = {},
    const TBuildOptions& options = {});

// Whether a command's source names a site's folder rather than an image file.
bool IsSiteFolder(const Text& source);

// A site's folder scanned and built as the window does, or an image file
// loaded as it is once LoadValidImage finds it sound; report, leaveOut and
// options as for BuildSite. built, when given, gets the site's build. A
// missing source without a dot in its last part is taken for a folder, as
// scan and build would name it.
std::unique_ptr<TMemoryStream> LoadSourceImage(const Text& source, TScanReport* report = nullptr,
    const Text& leaveOut = {}, const TBuildOptions& options = {}, TSiteImage* built = nullptr);
