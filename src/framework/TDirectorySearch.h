#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <cstddef>
#include <vector>

struct TSearchRec {
    Text Name;
    bool IsDirectory = false; // for a link: what it leads to
    bool IsLink = false;
};

// The entries of one directory, read at once and handed out in ascending
// byte order of their names, so one tree always gives one list on every
// machine. Only directories and regular files are reported, links by what
// they lead to; FIFOs, sockets, devices and broken links are no web files.
// "." and ".." are left out. On Windows names are given in UTF-8, and
// symbolic links and junctions count as links.
class TDirectorySearch {
public:
    // dirPath names the directory; a trailing "/" is allowed. Never raises:
    // a directory that cannot be read gives Ok() false and no entries.
    explicit TDirectorySearch(const Text& dirPath);

    bool Ok() const noexcept { return FOk; }
    // The system's error number when the directory could not be read, else 0.
    int Error() const noexcept { return FError; }
    // Identity of the directory searched.
    const TFileId& Id() const noexcept { return FId; }

    // The next entry, false when none is left.
    bool FindNext(TSearchRec& rec);

private:
    // The system's reading of the entries, unsorted; false with FError set
    // when the directory could not be read.
    bool ReadEntries(const Text& dirPath);

    std::vector<TSearchRec> FEntries;
    size_t FNext = 0;
    bool FOk = false;
    int FError = 0;
    TFileId FId;
};
