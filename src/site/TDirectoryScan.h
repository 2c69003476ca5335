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

// Walks a tree depth first, one record per file, skipping dot-folders; it
// enters no link to a folder and takes a link to a file only inside the root.
class TDirectoryScan {
public:
    explicit TDirectoryScan(TFileList& fileList)
        : FFileList(fileList)
    {
    }

    // Leaves out the file at this path (and its save's temporaries), so an image
    // written into the site is not packed into the next. Call before AddDir.
    void LeaveOut(const Text& path);

    // Types and exclude rules for the records to come; files left out go
    // to the report. Call it before AddDir.
    void SetRules(const TScanRules& rules) { FRules = rules; }

    // Scans one directory: dirPath local, webDir below the root with "\"
    // separators (empty for the root); false when it could not be searched.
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
// The same for the command line, with leaveOut and the exclude rules,
// raising where the window lists nothing; returns what it left out.
TScanReport ScanSite(
    const Text& root, TFileList& fileList, const Text& leaveOut = {}, const TScanRules& rules = {});

// "2A:/index.html": Reference in two upper-case hex digits, ":", WebName.
Text DisplayLine(const TFileRecord& record);
