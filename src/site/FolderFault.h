#pragma once

#include "framework/Text.h"

// Why the folder at path could not be read, in plain words ("no such folder;
// did you mean site?").
Text FolderFault(const Text& path, int error);

// Raises "Error: Cannot read folder PATH" with FolderFault below it.
[[noreturn]] void ThrowUnreadableFolder(const Text& path, int error);
