#include "framework/TDirectorySearch.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// An entry's type as d_type gives it; DT_UNKNOWN when it cannot be stated.
unsigned char EntryType(int dirFd, const char* name, int flags)
{
    struct stat st { };
    if (::fstatat(dirFd, name, &st, flags) != 0)
        return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR
        : S_ISREG(st.st_mode)  ? DT_REG
        : S_ISLNK(st.st_mode)  ? DT_LNK
                               : DT_UNKNOWN;
}

} // namespace

bool TDirectorySearch::ReadEntries(const Text& dirPath)
{
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) {
        FError = errno;
        return false;
    }
    const int fd = ::dirfd(dir);
    struct stat self { };
    if (::fstat(fd, &self) != 0) {
        FError = errno;
        ::closedir(dir);
        return false;
    }
    FId = { static_cast<std::uint64_t>(self.st_dev), static_cast<std::uint64_t>(self.st_ino) };

    while (const dirent* entry = ::readdir(dir)) {
        const Text name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // File systems without d_type need a stat, and links a second one
        // that follows them to tell what they lead to; a broken one fails.
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN)
            type = EntryType(fd, entry->d_name, AT_SYMLINK_NOFOLLOW);
        const bool link = type == DT_LNK;
        if (link)
            type = EntryType(fd, entry->d_name, 0);
        if (type == DT_DIR || type == DT_REG)
            FEntries.push_back({ name, type == DT_DIR, link });
    }
    // Everything is read, so the handle can go now: a deep tree then holds
    // no chain of open directories.
    ::closedir(dir);
    return true;
}
