#include "serve/TTreeWatcher.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"
#include "framework/WideTextWin32.h"
#include "site/FolderFault.h"
#include "site/TDirectoryScan.h"

#include <cerrno>
#include <windows.h>

namespace {

Text WithoutTrailingSlashes(Text path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// One line per file and folder the scan enters: its name, size, write time
// and attributes (a file made unreadable may change only those).
void Snapshot(const Text& folder, Text& into)
{
    TDirectorySearch search(folder);
    TSearchRec entry;
    while (search.FindNext(entry)) {
        if (entry.IsDirectory && (entry.IsLink || ScanSkipsFolder(entry.Name)))
            continue;
        const Text path = folder + "/" + entry.Name;
        WIN32_FILE_ATTRIBUTE_DATA data {};
        ::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data);
        into += path + '\0' + std::to_string(data.nFileSizeLow) + ','
            + std::to_string(data.nFileSizeHigh) + ','
            + std::to_string(data.ftLastWriteTime.dwLowDateTime) + ','
            + std::to_string(data.ftLastWriteTime.dwHighDateTime) + ','
            + std::to_string(data.dwFileAttributes) + '\n';
        if (entry.IsDirectory)
            Snapshot(path, into);
    }
}

} // namespace

TTreeWatcher::TTreeWatcher(const Text& root)
    : FRoot(WithoutTrailingSlashes(root))
    , FRootName(BaseName(FRoot))
{
    if (KindOfPath(FRoot) != TPathKind::Folder || !FileIdOf(FRoot, FRootId))
        ThrowExplained(Exception("Error: Cannot watch folder " + root),
            FolderFault(root, errno != 0 ? errno : ENOTDIR));
    Snapshot(FRoot, FSnapshot);
    FNextScan = std::chrono::steady_clock::now() + ScanEvery;
}

TTreeWatcher::~TTreeWatcher() = default;

bool TTreeWatcher::Follows() const
{
    TFileId id;
    return KindOfPath(FRoot) == TPathKind::Folder && FileIdOf(FRoot, id) && id == FRootId;
}

TTreeWatcher::TChange TTreeWatcher::ReadChanges()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < FNextScan)
        return TChange::None;
    FNextScan = now + ScanEvery;
    if (!Follows())
        return TChange::Root;
    Text snapshot;
    Snapshot(FRoot, snapshot);
    if (snapshot == FSnapshot)
        return TChange::None;
    FSnapshot = std::move(snapshot);
    return TChange::Tree;
}
