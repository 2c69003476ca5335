#include "framework/TDirectorySearch.h"

#include <algorithm>

// The entries themselves are read by TDirectorySearchPosix.cpp or
// TDirectorySearchWin32.cpp.

TDirectorySearch::TDirectorySearch(const Text& dirPath)
{
    if (!ReadEntries(dirPath))
        return;
    // Byte order of the UTF-8 names on every system: one tree, one list.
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
