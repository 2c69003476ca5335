#include "framework/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TPathKind KindOfPath(const Text& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return TPathKind::None;
    return S_ISREG(st.st_mode) ? TPathKind::File
        : S_ISDIR(st.st_mode)  ? TPathKind::Folder
                               : TPathKind::Other;
}

bool FileIdOf(const Text& path, TFileId& id)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return false;
    id = { static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino) };
    return true;
}

bool SizeOfPath(const Text& path, std::int64_t& size)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        return false;
    size = st.st_size;
    return true;
}

namespace {

// Only regular files have a size worth trusting; a FIFO or device would hang
// or lie. Anything else is closed, with errno saying why.
bool KeptIfRegular(int handle, struct stat& st)
{
    if (::fstat(handle, &st) == 0 && S_ISREG(st.st_mode))
        return true;
    const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(handle);
    errno = error;
    return false;
}

} // namespace

TFileHandle OpenFileToRead(const Text& path, std::int64_t& size)
{
    // O_NONBLOCK: a FIFO must not block the open.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return NoFileHandle;
    struct stat st { };
    if (!KeptIfRegular(handle, st))
        return NoFileHandle;
    size = st.st_size;
    return handle;
}

TFileHandle OpenFileToOverwrite(const Text& path)
{
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

TFileHandle OpenFileToAppend(const Text& path)
{
    // O_NONBLOCK: a FIFO must not block the open; only then is it refused.
    const int handle
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (handle < 0) {
        if (errno == ENXIO) // a FIFO that no program reads
            errno = EINVAL;
        return NoFileHandle;
    }
    struct stat st { };
    if (!KeptIfRegular(handle, st))
        return NoFileHandle;
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

TFileHandle CreateNewFile(const Text& path, const Text& likeFile)
{
    const int handle = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, likeFile.empty() ? 0600 : 0666);
    if (handle < 0)
        return NoFileHandle;
    struct stat st { };
    if (!likeFile.empty() && ::stat(likeFile.c_str(), &st) == 0) {
        // Only root may give a file away; anyone else keeps the file as theirs,
        // as a rename by anyone else would.
        if (::fchown(handle, st.st_uid, st.st_gid) != 0) { }
        ::fchmod(handle, st.st_mode & 0777);
    }
    return handle;
}

std::int64_t ReadFromFile(TFileHandle handle, void* buffer, std::int64_t count)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle), buffer, static_cast<size_t>(count));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

std::int64_t WriteToFile(TFileHandle handle, const void* buffer, std::int64_t count)
{
    for (;;) {
        const ssize_t n = ::write(static_cast<int>(handle), buffer, static_cast<size_t>(count));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool FlushToDisk(TFileHandle handle)
{
    return ::fsync(static_cast<int>(handle)) == 0;
}

bool CloseFileHandle(TFileHandle handle)
{
    return ::close(static_cast<int>(handle)) == 0;
}

bool RemoveFile(const Text& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool MoveFileOver(const Text& from, const Text& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
