#include "framework/TDirectorySearch.h"

// The entries themselves are read by TDirectorySearchPosix.cpp or
// TDirectorySearchWin32.cpp.

bool TDirectorySearch::FindNext(TSearchRec& rec)
{
    if (FNext >= FEntries.size())
        return false;
    rec = std::move(FEntries[FNext++]);
    return true;
}
