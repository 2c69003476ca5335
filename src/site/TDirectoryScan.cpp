#include "site/TDirectoryScan.h"

#include "framework/Exception.h"
#include "framework/FileReplacement.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"
#include "framework/TemporaryCleanup.h"
#include "framework/TwoHexDigits.h"
#include "site/BrowserPath.h"
#include "site/FolderFault.h"
#include "site/IndexAliases.h"
#include "site/SharedReferences.h"
#include "site/WebTypes.h"

#include <cerrno>

namespace {

const Text LeadsOutside = "it leads outside the site";

Text Reason(int error)
{
    // The system's "File name too long" would blame a name that is fine.
    if (error == ENAMETOOLONG)
        return "its path is longer than the system allows";
    return SystemErrorText(error);
}

} // namespace

void TDirectoryScan::LeaveOut(const Text& path)
{
    if (path.empty())
        return;
    Text target;
    if (!ReplacedFile(path, target))
        target = path;
    TFileId folder;
    // The name given, and the one a save writes (its temporaries beside it),
    // which is the name given unless that is a link.
    if (target != path && FileIdOf(FolderOf(path), folder))
        FLeftOutNames.push_back({ folder, Text(BaseName(path)), false });
    if (FileIdOf(FolderOf(target), folder))
        FLeftOutNames.push_back({ folder, Text(BaseName(target)), true });
    FLeaveOutFile = KindOfPath(target) == TPathKind::File && FileIdOf(target, FLeaveOutId);
}

bool TDirectoryScan::LeftOut(const TSearchRec& rec, const Text& path, const TFileId& folder) const
{
    if (rec.IsDirectory)
        return false;
    for (const TLeftOutName& n : FLeftOutNames)
        if (n.Folder == folder
            && (rec.Name == n.Name || (n.WithTemporaries && IsTemporaryFor(rec.Name, n.Name))))
            return true;
    TFileId id;
    return FLeaveOutFile && FileIdOf(path + rec.Name, id) && id == FLeaveOutId;
}

Text TDirectoryScan::LinkRefusal(const Text& linkPath, bool isDirectory) const
{
    const Text target = RealPath(linkPath);
    if (target.empty())
        return Reason(errno);
    if (FRealRoot.empty())
        return LeadsOutside;
    if (isDirectory && target == FRealRoot)
        return {};
    // "/" and "C:/" end in a separator already.
    const Text prefix = FRealRoot.ends_with('/') ? FRealRoot : FRealRoot + "/";
    if (target.compare(0, prefix.size(), prefix) != 0)
        return LeadsOutside;
    // The folders below the root on the way there: a folder's own name
    // counts, a file's does not (files of any name are taken).
    Text below = target.substr(prefix.size());
    if (!isDirectory) {
        const size_t slash = below.rfind('/');
        below.resize(slash == Text::npos ? 0 : slash);
    }
    if (!below.empty() && (below[0] == '.' || below.find("/.") != Text::npos))
        return "it leads into a folder the scan skips";
    return {};
}

bool TDirectoryScan::AddDir(const Text& dirPath, const Text& webDir, bool leftOut)
{
    const Text path = dirPath + "/";
    const Text web = webDir + "\\";

    TDirectorySearch search(path);
    // Only the root's call has no web folder yet.
    const bool root = webDir.empty();
    if (root)
        FRealRoot = RealPath(path);
    if (!search.Ok()) {
        if (root)
            FRootError = search.Error();
        else
            FReport.UnreadFolders.push_back({ dirPath, Reason(search.Error()) });
        return false;
    }
    TSearchRec rec;
    while (search.FindNext(rec)) {
        if (rec.IsDirectory && ScanSkipsFolder(rec.Name))
            continue;
        if (LeftOut(rec, path, search.Id()))
            continue;
        if (rec.IsLink) {
            // A folder is never entered through a link; only a refused link is
            // worth a note, one inside the site is met under its own name.
            const Text refusal = LinkRefusal(path + rec.Name, rec.IsDirectory);
            if (!refusal.empty())
                FReport.SkippedLinks.push_back({ path + rec.Name, refusal });
            if (!refusal.empty() || rec.IsDirectory)
                continue;
        }
        // Below the root, without the leading "/", as exclude patterns see it.
        const Text relative = TFileRecord::Back2FowardSlash(web + rec.Name).substr(1);
        const bool excluded = leftOut
            || (!FRules.Exclude.Empty() && FRules.Exclude.Excludes(relative, rec.IsDirectory));
        if (rec.IsDirectory)
            AddDir(path + rec.Name, web + rec.Name, excluded);
        else if (excluded)
            FReport.LeftOut.push_back("/" + relative);
        else
            FFileList.push_back(
                std::make_unique<TFileRecord>(rec.Name, path, web, FRules.WebTypes));
    }
    return true;
}

bool ScanSkipsFolder(std::string_view name)
{
    return !name.empty() && name[0] == '.';
}

bool ScanTree(const Text& root, TFileList& fileList)
{
    return !root.empty() && TDirectoryScan(fileList).AddDir(root, Text());
}

TScanReport ScanSite(
    const Text& root, TFileList& fileList, const Text& leaveOut, const TScanRules& rules)
{
    TDirectoryScan scan(fileList);
    scan.LeaveOut(leaveOut);
    scan.SetRules(rules);
    if (root.empty())
        ThrowUnreadableFolder(root, ENOENT);
    if (!scan.AddDir(root, Text()))
        ThrowUnreadableFolder(root, scan.RootError());
    TScanReport report = scan.Report();
    // A folder's address answers with its index page: no rename may land there.
    std::vector<uint8_t> reserved;
    if (rules.WebTypes)
        for (const TIndexAlias& alias : IndexAliases(fileList))
            reserved.push_back(alias.Slot);
    report.Unreachable = UnreachableFiles(fileList, reserved, rules.Renamed);
    if (!rules.WebTypes) {
        TExcludeRules junk;
        junk.AddJunk();
        for (const auto& record : fileList) {
            if (record->ContentType == "unknown" && RefusedAsUnknown(record->FullName))
                report.RefusedUnknown.push_back(record->WebName);
            if (BrowserPath(record->WebName) != record->WebName)
                report.BrowserSendsOtherwise.push_back(record->WebName);
            if (junk.Excludes(record->WebName.substr(1), false))
                report.Leftovers.push_back(record->WebName);
        }
    }
    return report;
}

Text DisplayLine(const TFileRecord& record)
{
    return TwoHexDigits(record.Reference) + ":" + record.WebName;
}
