#include "cli/SiteImage.h"

#include "framework/Exception.h"
#include "image/BuildFileData.h"
#include "site/TDirectoryScan.h"

void ScanSite(const Text& root, TFileList& list)
{
    if (!ScanTree(root, list))
        throw Exception("Error: Cannot read folder " + root);
}

std::unique_ptr<TMemoryStream> BuildSite(const Text& root, TFileList& list)
{
    ScanSite(root, list);
    auto image = BuildFileData(list);
    if (!image)
        throw Exception("Error: No files found in " + root);
    return image;
}
