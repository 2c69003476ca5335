#include "cli/SiteImage.h"

#include "framework/Exception.h"
#include "framework/TDirectorySearch.h"
#include "image/BuildFileData.h"
#include "site/TDirectoryScan.h"

void CheckFolder(const Text& root)
{
    if (root.empty() || !TDirectorySearch(root).Ok())
        throw Exception("Error: Cannot read folder " + root);
}

std::unique_ptr<TMemoryStream> BuildSite(const Text& root, TFileList& list)
{
    CheckFolder(root);
    ScanTree(root, list);
    auto image = BuildFileData(list);
    if (!image)
        throw Exception("Error: No files found in " + root);
    return image;
}
