#pragma once

#include "framework/FileAccess.h"
#include "framework/TDirectorySearch.h"
#include "framework/Text.h"
#include "site/ExcludeRules.h"
#include "site/TFileList.h"
#include "site/TScanReport.h"

#include <string_view>
#include <vector>

// What the command line asks of a scan beyond the window's: the types a
// browser needs, and files left out by pattern.
struct TScanRules {
    bool WebTypes = false;
    TExcludeRules Exclude;
    size_t Renamed = AllNotes; // how many unreachable files get a rename sought
};

// Walks a directory tree depth first and appends one record per file to a
// list. Directories whose names begin with "." are skipped with everything
// below them; files of any name are taken. Links to folders are not entered
// (as find does), so no link can make the walk loop or fan out; a folder
// inside the root is met under its own name anyway. A link to a file is
// taken only when the file lies inside the root and outside its dot-folders:
// a site unpacked from an archive must not publish what lies beside it.
class TDirectoryScan {
public:
    explicit TDirectoryScan(TFileList& fileList)
        : FFileList(fileList)
    {
    }

    // Leaves out the file at this path (it need not exist yet): the image a
    // command writes into the site's own folder must not be packed into
    // the next one. Through a link that is the file the link leads to, as
    // a save writes there, under any name; and the temporaries a save
    // stopped midway left beside it. Call it before AddDir.
    void LeaveOut(const Text& path);

    // Types and exclude rules for the records to come; files left out go
    // to the report. Call it before AddDir.
    void SetRules(const TScanRules& rules) { FRules = rules; }

    // Scans one directory: dirPath is its local path, webDir its path below
    // the root with "\" separators (empty for the root itself, whose call
    // sets the root that links are checked against). Both get a
    // separator appended first, even when they already end in one. False
    // when the directory could not be searched.
    bool AddDir(const Text& dirPath, const Text& webDir, bool leftOut = false);

    // The links skipped and the folders below the root that could not be read.
    const TScanReport& Report() const noexcept { return FReport; }
    // Why the root could not be read: the system's error number, else 0.
    int RootError() const noexcept { return FRootError; }

private:
    // Why a link is not followed; empty when its target may be taken.
    Text LinkRefusal(const Text& linkPath, bool isDirectory) const;

    TFileList& FFileList;
    TScanReport FReport;
    TScanRules FRules;
    Text FRealRoot; // the root as realpath gives it, set by the root's AddDir
    int FRootError = 0;
    // A name in a folder: the output's own, and where its links lead.
    struct TLeftOutName {
        TFileId Folder;
        Text Name;
        bool WithTemporaries = false;
    };
    bool LeftOut(const TSearchRec& rec, const Text& path, const TFileId& folder) const;

    std::vector<TLeftOutName> FLeftOutNames;
    bool FLeaveOutFile = false; // the output exists: it is left out under any name
    TFileId FLeaveOutId;
};

// Whether the scan skips a folder of this name with all below it: a watch
// of the site need not look there either.
bool ScanSkipsFolder(std::string_view name);

// The whole "Find Files" scan below root; an empty root scans nothing.
// False when the root could not be searched (the window lists nothing then).
bool ScanTree(const Text& root, TFileList& fileList);
// The same for the command line, leaving out the file at leaveOut (none
// when empty) and what the rules exclude, raising "Error: Cannot read folder
// ROOT" (with FolderFault below it) where the window would silently list nothing, and returning
// what the scan left out and what in the list a browser will miss.
TScanReport ScanSite(
    const Text& root, TFileList& fileList, const Text& leaveOut = {}, const TScanRules& rules = {});

// "2A:/index.html": Reference in two upper-case hex digits, ":", WebName.
Text DisplayLine(const TFileRecord& record);
