#include "load/BoardRecordsFolder.h"

#include "framework/Exception.h"
#include "framework/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary names of one process's writes, told apart.
std::atomic<int> NextTemporary { 0 };

// The removal or rename of a name is on the disk once its folder is.
bool SyncFolder(const Text& folder)
{
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    ::close(handle);
    return synced;
}

bool WriteAll(int handle, const Text& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

Text UserStateFolder()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return state;
    const char* home = std::getenv("HOME");
    return home && *home ? Text(home) + "/.local/state" : Text();
}

bool MakeFolders(const Text& path)
{
    for (size_t at = path.find('/', 1); at != Text::npos; at = path.find('/', at + 1))
        if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

Text RecordsFolderProblem(const Text& folder)
{
    struct stat st { };
    if (::lstat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? Text() : SystemErrorText(errno);
    if (S_ISLNK(st.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "it is not a folder";
    if (st.st_uid != ::geteuid())
        return "it belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "others may change it";
    return {};
}

TRecordRead ReadRecordFile(const Text& path, int64_t most, Text& bytes, Text& why)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        if (errno == ENOENT)
            return TRecordRead::None;
        why = errno == ELOOP ? Text("it is a symbolic link") : SystemErrorText(errno);
        return TRecordRead::Refused;
    }
    struct stat st { };
    if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode))
        why = "it is not a regular file";
    else if (st.st_size > most)
        why = "it is too large for a board record";
    bytes.clear();
    char buffer[8192];
    while (why.empty()) {
        const ssize_t n = ::read(handle, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            why = SystemErrorText(errno);
        else if (n == 0)
            break;
        else if (bytes.append(buffer, static_cast<size_t>(n)).size() > static_cast<size_t>(most))
            why = "it is too large for a board record";
    }
    ::close(handle);
    return why.empty() ? TRecordRead::Read : TRecordRead::Refused;
}

bool WriteRecordFile(const Text& path, const Text& bytes, Text& why)
{
    const Text folder = FolderOf(path);
    const Text temporary
        = folder + "/.new-" + std::to_string(::getpid()) + "-" + std::to_string(NextTemporary++);
    const int handle
        = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        why = "cannot make a file in " + folder + ": " + SystemErrorText(errno);
        return false;
    }
    bool written = WriteAll(handle, bytes) && ::fsync(handle) == 0;
    int error = errno;
    written = ::close(handle) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        why = "cannot write " + path + ": " + SystemErrorText(error);
        return false;
    }
    if (!SyncFolder(folder)) {
        why = "cannot write " + folder + " to the disk: " + SystemErrorText(errno);
        return false;
    }
    return true;
}

bool RemoveRecordFile(const Text& path, bool& removed, Text& why)
{
    removed = false;
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        why = "cannot remove " + path + ": " + SystemErrorText(errno);
        return false;
    }
    removed = true;
    if (!SyncFolder(FolderOf(path))) {
        why = "cannot write " + FolderOf(path) + " to the disk: " + SystemErrorText(errno);
        return false;
    }
    return true;
}
