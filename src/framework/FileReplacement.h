#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <cstddef>

// A saved file is written under a temporary name beside the file it replaces
// and renamed over it only when complete: a full disk or a crash leaves the
// old file or the new one, never half of either. The rename must stay within
// one file system, hence "beside".

// How much of the replaced file's name a temporary's name repeats, leaving
// room for its prefix and suffix within a file name's 255 bytes.
constexpr size_t MaxBaseInTemporary = 200;

// The file a save to fileName replaces: fileName itself, or the file its
// symbolic links lead to (a plain open wrote through links, so a link stays
// a link). False with errno set when the links do not end.
bool ReplacedFile(const Text& fileName, Text& target);

// A new empty file in target's folder under a name no file had, opened for
// writing with the rights a plain create gives or, when target exists,
// with target's owner and mode. Its name goes to temporary; NoFileHandle
// with errno set when none could be made.
TFileHandle CreateBeside(const Text& target, Text& temporary);
