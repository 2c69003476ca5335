#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <cstddef>

// A save writes a temporary beside the file and renames it over the file when
// complete, so a crash leaves one whole file ("beside": one file system).

// How much of the replaced file's name a temporary's name repeats, leaving
// room for its prefix and suffix within a file name's 255 bytes.
constexpr size_t MaxBaseInTemporary = 200;

// The file a save to fileName replaces: itself, or where its links lead (a
// link stays a link); false with errno when the links do not end.
bool ReplacedFile(const Text& fileName, Text& target);

// A new empty file beside target under a fresh name (in temporary), with
// target's owner and mode, or with ownOnly for this user alone whatever
// target is; NoFileHandle with errno when none could be made.
TFileHandle CreateBeside(const Text& target, Text& temporary, bool ownOnly = false);
