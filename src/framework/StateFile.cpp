#include "framework/StateFile.h"

#include "framework/FileReplacement.h"

#include <cerrno>

bool ReplaceStateFile(const Text& path, const Text& bytes)
{
    Text temporary;
    // Nothing is taken from what the name holds now: it may be a link.
    const TFileHandle handle = CreateBeside(path, temporary, true);
    if (handle == NoFileHandle)
        return false;
    const auto size = static_cast<std::int64_t>(bytes.size());
    const bool written = WriteToFile(handle, bytes.data(), size) == size && FlushToDisk(handle);
    const int error = errno;
    // A rename puts the new file in place of the name itself, link or not.
    if (CloseFileHandle(handle) && written && MoveFileOver(temporary, path))
        return SyncFolderOf(path);
    const int cause = written ? errno : error;
    RemoveFile(temporary);
    errno = cause;
    return false;
}

bool RemoveStateFile(const Text& path, bool& removed)
{
    removed = false;
    if (!RemoveFile(path))
        return errno == ENOENT || errno == ENOTDIR;
    removed = true;
    return SyncFolderOf(path);
}
