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

// The directories and regular files of one directory, in byte order of
// their names, so one tree gives one list on every machine.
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
