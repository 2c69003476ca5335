#pragma once

#include "framework/TMemoryStream.h"
#include "site/TFileList.h"

#include <memory>

// "Find Files" on root, as the window does it, but raising "Error: Cannot
// read folder ROOT" where the window would silently list nothing.
void ScanSite(const Text& root, TFileList& list);

// "Find Files" and then "Build Data" on root, as the window does them. The
// list is left filled for the caller. Raises what the build raises, and
// "Error: No files found in ROOT" for a tree without files.
std::unique_ptr<TMemoryStream> BuildSite(const Text& root, TFileList& list);
