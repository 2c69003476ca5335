#include "framework/TDirectorySearch.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

TDirectorySearch::TDirectorySearch(const Text& dirPath)
{
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    struct stat self { };
    if (::fstat(fd, &self) != 0) {
        ::closedir(dir);
        return;
    }
    FDevice = self.st_dev;
    FInode = self.st_ino;

    while (const dirent* entry = ::readdir(dir)) {
        const Text name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        // Links and file systems without d_type need a stat; following the
        // link tells what it points at, and a broken one fails here.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st { };
            if (::fstatat(fd, entry->d_name, &st, 0) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR || type == DT_REG)
            FEntries.push_back({ name, type == DT_DIR });
    }
    // Everything is read, so the handle can go now: a deep tree then holds
    // no chain of open directories.
    ::closedir(dir);
    std::sort(FEntries.begin(), FEntries.end(),
        [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
    FOk = true;
}

bool TDirectorySearch::FindNext(TSearchRec& rec)
{
    if (FNext >= FEntries.size())
        return false;
    rec = std::move(FEntries[FNext++]);
    return true;
}
