/*
 * Loads image files and refuses those that do not hold a valid image. LoadImageFile limits the
 * size, then LoadChecked has ImageFault run the analysis over the loaded bytes and turns its first
 * finding into an error. The two public loaders differ only in the detail they add.
 */
#include "image/ImageCheck.h"

#include "framework/Exception.h"
#include "framework/TFileStream.h"
#include "framework/TMemoryStream.h"
#include "image/FileDataFormat.h"
#include "image/ImageAnalysis.h"

#include <string_view>

Text ImageFault(const uint8_t* bytes, int64_t size)
{
    const TImageReport report = AnalyseImage(bytes, size);
    if (!report.Problems.empty()) {
        // The analysis words its findings for dump's stderr; here they
        // follow another message.
        std::string_view problem = report.Problems.front();
        constexpr std::string_view prefix = "Error: ";
        if (problem.starts_with(prefix))
            problem.remove_prefix(prefix.size());
        // Copied into a Text, because the view points into report, which ends with this call.
        return Text(problem);
    }
    // A nonzero slot that leads to no entry is already a problem, so at this point all slots are
    // 0.
    if (report.Entries.empty())
        return "no entries";
    return {};
}

void LoadImageFile(const Text& fileName, TMemoryStream& image)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    // Judged by its size alone, so that a stray huge file is never loaded.
    if (file.Size() > FileDataLimit)
        throw Exception("Error: " + fileName + " is too large for an image: "
            + std::to_string(file.Size()) + " bytes, more than the " + std::to_string(FileDataLimit)
            + " that its table's 16-bit offsets can reach");
    image.LoadFromStream(file);
}

namespace {

void LoadChecked(const Text& fileName, TMemoryStream& image, const Text& detail)
{
    // image is filled before it is judged, so after a refusal it holds the rejected bytes.
    LoadImageFile(fileName, image);
    const Text fault = ImageFault(image.Memory(), image.Size());
    if (!fault.empty())
        ThrowExplained(Exception("Error: " + fileName + " is not a valid image: " + fault), detail);
}

} // namespace

void LoadValidImage(const Text& fileName, TMemoryStream& image)
{
    LoadChecked(fileName, image, {});
}

void LoadSourceImageFile(const Text& fileName, TMemoryStream& image)
{
    LoadChecked(fileName, image, "SOURCE is the site's folder or an image file made by tavo build");
}
