#pragma once

#include "framework/Text.h"

#include <cstdint>

// Where this user's state lives on this system, and how the records folder
// and its files are touched, one implementation per system. A record is
// trusted to say what a board holds, so nothing else may change it: the
// folder must be this user's and closed to others' changes, and no file in
// it is reached through a link (or, on Windows, a reparse point).

// $XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows. Empty
// when the environment names none.
Text UserStateFolder();

// Makes path and the folders above it that are missing, each for this user
// alone; false (errno set) when one cannot be made.
bool MakeFolders(const Text& path);

// Why folder may not hold records, in plain words ("it belongs to another
// user"); empty when it may, or when it does not exist.
Text RecordsFolderProblem(const Text& folder);

enum class TRecordRead { Read, None, Refused };
// A record file's bytes, up to most of them: None when there is no such file;
// Refused, with why, for a link, anything but a regular file (opened without
// waiting on it), a larger file or one that cannot be read.
TRecordRead ReadRecordFile(const Text& path, int64_t most, Text& bytes, Text& why);

// Writes path whole under a new name beside it and renames it into place,
// on the disk before it returns; a link or other file at path is replaced,
// never followed. False, with why, when it could not be; path is then as it
// was.
bool WriteRecordFile(const Text& path, const Text& bytes, Text& why);

// Removes path (a link itself, not where it leads), the removal on the disk
// before it returns. True when it is gone (removed tells whether it was
// there); false, with why, when it may still be there.
bool RemoveRecordFile(const Text& path, bool& removed, Text& why);
