#include "cli/Commands.h"
#include "cli/OutputField.h"
#include "cli/SiteImage.h"

#include "image/BuildFileData.h"
#include "image/TFileDataReader.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

struct TBuildOptions {
    Text Root;
    Text Output;
};

// The web name of the entry that fills the empty slots, "none" without one.
// Entries lie in list order, so the entry's place names its file.
Text Name404(const TMemoryStream& image, const TFileList& list)
{
    if (Position404 == 0)
        return "none";
    const auto entries = TFileDataReader(image.Memory(), image.Size()).Entries();
    for (size_t i = 0; i < entries.size() && i < list.size(); ++i)
        if (entries[i].Offset == Position404)
            return Field(list[i]->WebName);
    return "none";
}

// "2A:/a.htm,/b.htm;..." per shared Reference, in list order: the last name
// owns the slot.
Text Collisions(const TFileList& list)
{
    std::map<unsigned, std::vector<Text>> byReference;
    for (const auto& record : list)
        byReference[record->Reference].push_back(record->WebName);
    Text text;
    for (const auto& [reference, names] : byReference) {
        if (names.size() < 2)
            continue;
        if (!text.empty())
            text += ';';
        text += Hex2(reference) + ":";
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                text += ',';
            text += Field(names[i]);
        }
    }
    return text.empty() ? "none" : text;
}

int RunBuild(const TBuildOptions& options)
{
    TFileList list;
    const auto image = BuildSite(options.Root, list);
    image->SaveToFile(options.Output);
    PrintLine("files=" + std::to_string(list.size()) + " bytes=" + std::to_string(image->Size())
        + " 404=" + Name404(*image, list) + " collisions=" + Collisions(list));
    return std::fflush(stdout) == 0 ? ExitSuccess : ExitFailure;
}

} // namespace

void AddBuildCommand(CLI::App& app, int& exitCode)
{
    auto options = std::make_shared<TBuildOptions>();
    CLI::App* command
        = app.add_subcommand("build", "\"Build Data\": pack a folder's files into an image");
    command->footer("Writes the same bytes the window sends and prints one line:\n"
                    "  files=N bytes=N 404=NAME|none collisions=RR:NAME,NAME;...|none\n"
                    "where the last name of a collision owns the slot RR.");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    command->add_option("-o,--output", options->Output, "the image file to write")->required();
    command->callback(
        [options, &exitCode] { exitCode = RunReporting([&] { return RunBuild(*options); }); });
}
