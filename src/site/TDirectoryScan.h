#pragma once

#include "framework/Text.h"
#include "site/TFileList.h"

#include <sys/types.h>
#include <utility>
#include <vector>

// Walks a directory tree depth first and appends one record per file to a
// list. Directories whose names begin with "." are skipped with everything
// below them; files of any name are taken.
class TDirectoryScan {
public:
    explicit TDirectoryScan(TFileList& fileList)
        : FFileList(fileList)
    {
    }

    // Scans one directory: dirPath is its local path, webDir its path below
    // the root with "\" separators (empty for the root itself). Both get a
    // separator appended first, even when they already end in one. False
    // when the directory could not be searched.
    bool AddDir(const Text& dirPath, const Text& webDir);

private:
    TFileList& FFileList;
    // Directories being scanned on the current path, to stop a link that
    // leads back up from descending for ever.
    std::vector<std::pair<dev_t, ino_t>> FAncestors;
};

// The whole "Find Files" scan below root; an empty root scans nothing.
// False when the root could not be searched (the window lists nothing then).
bool ScanTree(const Text& root, TFileList& fileList);
// The same for the command line, raising "Error: Cannot read folder ROOT"
// where the window would silently list nothing.
void ScanSite(const Text& root, TFileList& fileList);

// "2A:/index.html": Reference in two upper-case hex digits, ":", WebName.
Text DisplayLine(const TFileRecord& record);
