#include "framework/StateFile.h"

#include "framework/Exception.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadStateFile(const Text& path, Text& bytes, std::int64_t most)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat st { };
    if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(handle);
        errno = EINVAL;
        return false;
    }
    bytes.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(handle, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(handle);
            errno = error;
            return n == 0;
        }
        if (bytes.append(buffer, static_cast<size_t>(n)).size() > static_cast<uint64_t>(most)) {
            ::close(handle);
            errno = EFBIG;
            return false;
        }
    }
}

bool SyncFolderOf(const Text& path)
{
    const size_t slash = path.rfind('/');
    const Text folder = slash == Text::npos ? Text(".") : path.substr(0, slash + 1);
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Some file systems cannot sync a folder (EINVAL); their renames stand.
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
}

TStateLock::TStateLock(const Text& path)
{
    const int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        ThrowExplained(EFCreateError(path), SystemErrorText(errno) + ".");
    // flock, not fcntl: two opens in one process exclude each other too.
    while (::flock(handle, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(handle);
            ThrowExplained(EFCreateError(path), SystemErrorText(error) + ".");
        }
    }
    FHandle = handle;
}

TStateLock::~TStateLock()
{
    // Closing lets the lock go.
    ::close(static_cast<int>(FHandle));
}
