#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "framework/FileAccess.h"
#include "framework/Paths.h"
#include "image/ImageCheck.h"
#include "image/Minifier.h"
#include "site/FolderFault.h"
#include "site/TDirectoryScan.h"

#include <cerrno>

TSiteImage BuildSite(
    const Text& root, TScanReport* report, const Text& leaveOut, const TBuildOptions& options)
{
    // A preview's minifier was found when the preview began.
    if (options.Minify && options.Web && !options.Minifier)
        CheckMinifier();
    TSiteImage site;
    const TScanReport scanned = ScanSite(root, site.Files, leaveOut, options.ScanRules());
    if (report)
        *report = scanned;
    if (options.Strict && !scanned.Unreachable.empty()) {
        const size_t n = scanned.Unreachable.size();
        throw Exception("Error: Nothing written: " + std::to_string(n)
            + (n == 1 ? " file is" : " files are") + " unreachable (--strict)");
    }
    site.Image = BuildImage(site.Files, options);
    if (report)
        for (const auto& [name, why] : site.Image.MinifyRefused)
            report->MinifyRefused.push_back({ name, why });
    if (!site.Image.Data)
        throw Exception("Error: No files found in " + ShownPath(root));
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

std::unique_ptr<TMemoryStream> LoadSourceImage(const Text& source, TScanReport* report,
    const Text& leaveOut, const TBuildOptions& options, TSiteImage* built)
{
    if (IsSiteFolder(source)) {
        TSiteImage site = BuildSite(source, report, leaveOut, options);
        auto image = std::move(site.Image.Data);
        if (built)
            *built = std::move(site);
        return image;
    }
    if (MissingFolder(source))
        ThrowUnreadableFolder(source, ENOENT);
    auto image = std::make_unique<TMemoryStream>();
    // Checked before any board is touched: an empty or foreign file would
    // wipe the board it was written to.
    LoadSourceImageFile(source, *image);
    return image;
}
