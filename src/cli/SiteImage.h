#pragma once

#include "framework/TMemoryStream.h"
#include "site/TFileList.h"

#include <memory>

// Raises "Error: Cannot read folder ROOT" when the scan could not even start
// there; the window would silently list nothing.
void CheckFolder(const Text& root);

// "Find Files" and then "Build Data" on root, as the window does them. The
// list is left filled for the caller. Raises what the build raises, and
// "Error: No files found in ROOT" for a tree without files.
std::unique_ptr<TMemoryStream> BuildSite(const Text& root, TFileList& list);
