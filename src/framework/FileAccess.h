#pragma once

#include "framework/Text.h"

#include <cstdint>

// The system calls on files of the streams, saving and the scan, one file per
// system; failures set errno (Windows' turned into the nearest).

// A descriptor on POSIX, a HANDLE's value on Windows.
using TFileHandle = std::intptr_t;
constexpr TFileHandle NoFileHandle = -1;

// What a path names, links followed; None (errno set) when nothing or a
// broken link.
enum class TPathKind { None, File, Folder, Other };
TPathKind KindOfPath(const Text& path);

// Which file or folder a path names, links followed: two paths name the
// same one when these are equal.
struct TFileId {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    bool operator==(const TFileId&) const = default;
};
bool FileIdOf(const Text& path, TFileId& id);

// The size a path's file has, links followed; false (errno set) when nothing.
bool SizeOfPath(const Text& path, std::int64_t& size);

// A regular file, for reading while others may read and write it; anything
// else (a FIFO, a device) is refused without waiting on it.
TFileHandle OpenFileToRead(const Text& path, std::int64_t& size);
// An existing file that is not a regular one (a device, a pipe), written
// where it is.
TFileHandle OpenFileToOverwrite(const Text& path);
// A new file under a name no file has, taking likeFile's owner and mode when
// that exists (the rights a plain create gives when not); with no likeFile,
// for this user alone.
TFileHandle CreateNewFile(const Text& path, const Text& likeFile);

// A regular file to add to, made when missing: each write lands whole at its
// end, also while other programs add to it (O_APPEND, or FILE_APPEND_DATA).
// Anything else (a FIFO, a device) is refused without waiting on it (EINVAL).
TFileHandle OpenFileToAppend(const Text& path);

// Bytes done, 0 at the end of a file; -1 on failure.
std::int64_t ReadFromFile(TFileHandle handle, void* buffer, std::int64_t count);
std::int64_t WriteToFile(TFileHandle handle, const void* buffer, std::int64_t count);
// What was written is on the disk, not only in the system's cache.
bool FlushToDisk(TFileHandle handle);
bool CloseFileHandle(TFileHandle handle);

bool RemoveFile(const Text& path);
// Renames from over to in one step: to is the old file or the new one, never
// neither.
bool MoveFileOver(const Text& from, const Text& to);
