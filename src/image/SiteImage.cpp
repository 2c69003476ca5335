#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "image/ImageCheck.h"
#include "site/TDirectoryScan.h"

TSiteImage BuildSite(const Text& root, TScanReport* report, const Text& leaveOut)
{
    TSiteImage site;
    const TScanReport scanned = ScanSite(root, site.Files, leaveOut);
    if (report)
        *report = scanned;
    site.Image = BuildImage(site.Files);
    if (!site.Image.Data)
        throw Exception("Error: No files found in " + root);
    return site;
}

bool IsSiteFolder(const Text& source)
{
    return KindOfPath(source) == TPathKind::Folder;
}

std::unique_ptr<TMemoryStream> LoadSourceImage(
    const Text& source, TScanReport* report, const Text& leaveOut)
{
    if (IsSiteFolder(source))
        return BuildSite(source, report, leaveOut).Image.Data;
    auto image = std::make_unique<TMemoryStream>();
    // Checked before any board is touched: an empty or foreign file would
    // wipe the board it was written to.
    LoadValidImage(source, *image);
    return image;
}
