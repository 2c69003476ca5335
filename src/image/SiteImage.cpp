#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/Paths.h"
#include "image/ImageCheck.h"
#include "site/TDirectoryScan.h"

#include <cerrno>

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

namespace {

// A source that does not exist is named as what it looks like: an image
// file has a dot in its last part ("Test.dat"), a folder does not.
bool MissingFolder(const Text& source)
{
    // A broken link is there: only what it leads to is not.
    if (LinkTarget(source) || KindOfPath(source) != TPathKind::None || errno != ENOENT)
        return false;
    const Text last(BaseName(source));
    return last.find('.') == Text::npos || last == "." || last == "..";
}

} // namespace

std::unique_ptr<TMemoryStream> LoadSourceImage(
    const Text& source, TScanReport* report, const Text& leaveOut)
{
    if (IsSiteFolder(source))
        return BuildSite(source, report, leaveOut).Image.Data;
    if (MissingFolder(source))
        throw Exception("Error: Cannot read folder " + source);
    auto image = std::make_unique<TMemoryStream>();
    // Checked before any board is touched: an empty or foreign file would
    // wipe the board it was written to.
    LoadValidImage(source, *image);
    return image;
}
