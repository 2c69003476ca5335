#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <cstdint>
#include <limits>

// State that outlives a run (a series' next number, a board's record): read,
// replaced and removed without following a link, under a lock all respect.

// The file's bytes. False with errno set when it cannot be read: ENOENT when
// there is none, ELOOP when its name is a link, EINVAL when it is no regular
// file (never waited on), EFBIG when it holds more than most bytes.
bool ReadStateFile(
    const Text& path, Text& bytes, std::int64_t most = std::numeric_limits<std::int64_t>::max());

// Replaces the file whole, for this user alone: a crash leaves the old bytes
// or the new ones, and a link at its name is replaced, never written through. False with errno
// set when it could not be replaced.
bool ReplaceStateFile(const Text& path, const Text& bytes);

// Removes the name (a link itself, not where it leads), the removal on the
// disk before it returns. True when it is gone, removed telling whether it
// was there; false with errno set when it may still be there.
bool RemoveStateFile(const Text& path, bool& removed);

// Puts the rename of a replacement in path's folder on the disk, so that a
// power cut cannot bring the old file back (Windows renames write through).
bool SyncFolderOf(const Text& path);

// Held from its making to its end by one holder at a time, in this process
// or another. The file is made when missing and never opened through a link.
class TStateLock {
public:
    // Raises "Cannot create file PATH" with the system's words.
    explicit TStateLock(const Text& path);
    ~TStateLock();
    TStateLock(const TStateLock&) = delete;
    TStateLock& operator=(const TStateLock&) = delete;

private:
    TFileHandle FHandle = NoFileHandle;
};
