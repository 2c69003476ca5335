#pragma once

#include "framework/Text.h"

#include <cstddef>
#include <sys/types.h>
#include <vector>

struct TSearchRec {
    Text Name;
    bool IsDirectory = false;
};

// The entries of one directory, read at once and handed out in ascending
// byte order of their names, so one tree always gives one list on every
// machine. Only directories and regular files are reported, links followed;
// FIFOs, sockets, devices and broken links are no web files. "." and ".."
// are left out.
class TDirectorySearch {
public:
    // dirPath names the directory; a trailing "/" is allowed. Never raises:
    // a directory that cannot be read gives Ok() false and no entries.
    explicit TDirectorySearch(const Text& dirPath);

    bool Ok() const noexcept { return FOk; }
    // Identity of the directory searched, to notice a link back up the tree.
    dev_t Device() const noexcept { return FDevice; }
    ino_t Inode() const noexcept { return FInode; }

    // The next entry, false when none is left.
    bool FindNext(TSearchRec& rec);

private:
    std::vector<TSearchRec> FEntries;
    size_t FNext = 0;
    bool FOk = false;
    dev_t FDevice = 0;
    ino_t FInode = 0;
};
