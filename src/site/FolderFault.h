#pragma once

#include "framework/Text.h"

// Why the folder at path could not be read, in plain words, from the
// system's error number: "no such folder" (and the folder beside it whose
// name is near, "did you mean site?"), "it is a file, not a folder", or the
// system's own words.
Text FolderFault(const Text& path, int error);

// Raises "Error: Cannot read folder PATH" with FolderFault below it.
[[noreturn]] void ThrowUnreadableFolder(const Text& path, int error);
