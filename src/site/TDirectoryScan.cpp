#include "site/TDirectoryScan.h"

#include "framework/Exception.h"
#include "framework/Hex2.h"
#include "framework/TDirectorySearch.h"

#include <algorithm>

bool TDirectoryScan::AddDir(const Text& dirPath, const Text& webDir)
{
    const Text path = dirPath + "/";
    const Text web = webDir + "\\";

    TDirectorySearch search(path);
    if (!search.Ok())
        return false;
    const std::pair<dev_t, ino_t> self { search.Device(), search.Inode() };
    if (std::find(FAncestors.begin(), FAncestors.end(), self) != FAncestors.end())
        return true;
    FAncestors.push_back(self);

    TSearchRec rec;
    while (search.FindNext(rec)) {
        if (rec.IsDirectory) {
            if (rec.Name[0] != '.')
                AddDir(path + rec.Name, web + rec.Name);
        } else {
            FFileList.push_back(std::make_unique<TFileRecord>(rec.Name, path, web));
        }
    }
    FAncestors.pop_back();
    return true;
}

bool ScanTree(const Text& root, TFileList& fileList)
{
    return !root.empty() && TDirectoryScan(fileList).AddDir(root, Text());
}

void ScanSite(const Text& root, TFileList& fileList)
{
    if (!ScanTree(root, fileList))
        throw Exception("Error: Cannot read folder " + root);
}

Text DisplayLine(const TFileRecord& record)
{
    return Hex2(record.Reference) + ":" + record.WebName;
}
