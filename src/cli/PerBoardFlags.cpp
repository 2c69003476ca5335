#include "cli/PerBoardFlags.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "image/SiteImage.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace {

std::optional<int64_t> Number(std::string_view text)
{
    int64_t value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0
        || value > HighestNumber || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

void AddPerBoardFlags(CLI::App& command, TPerBoardFlags& flags)
{
    command.add_option("--per-board", flags.PerBoard,
        "WEBNAME=TEMPLATE: give each board a file of its own at WEBNAME, made from the TEMPLATE "
        "file's text with {number}, {number:N}, {serial}, {port}, {time}, {image} and the "
        "--list columns filled in, each escaped for a .json or .html file");
    command.add_option("--numbers", flags.Numbers,
        "FIRST or FIRST-LAST: give each board the next number of its series, never one given "
        "before; with LAST, end once it is given");
    command.add_option("--series", flags.Series,
        "the series the numbers are kept in (default: the --per-board web name)");
    command.add_option("--list", flags.List,
        "FILE.csv: give each board the next row not given before; its header names the columns");
}

Text OwnFileInSite(const TPerBoardFlags& flags, const Text& source)
{
    const Text webName = PerBoardChoice(flags).WebName;
    return webName.empty() || !IsSiteFolder(source) ? Text() : source + webName;
}

TPerBoardChoice PerBoardChoice(const TPerBoardFlags& flags)
{
    TPerBoardChoice choice;
    if (!flags.PerBoard.empty()) {
        const size_t equals = flags.PerBoard.find('=');
        if (equals == Text::npos || equals == 0 || equals + 1 == flags.PerBoard.size())
            throw Exception("Error: --per-board takes WEBNAME=TEMPLATE, as "
                            "/device.json=device.json.in");
        choice.WebName = flags.PerBoard.substr(0, equals);
        choice.TemplateFile = flags.PerBoard.substr(equals + 1);
    }
    if (!flags.Numbers.empty()) {
        const std::string_view numbers = flags.Numbers;
        const size_t dash = numbers.find('-');
        choice.First = Number(numbers.substr(0, dash));
        if (dash != std::string_view::npos)
            choice.Last = Number(numbers.substr(dash + 1));
        if (!choice.First
            || (dash != std::string_view::npos && (!choice.Last || *choice.Last < *choice.First)))
            throw Exception("Error: --numbers takes FIRST or FIRST-LAST, as 1 or 1000-1999, not "
                + ShownText(flags.Numbers));
    }
    choice.Series = flags.Series;
    choice.ListFile = flags.List;
    return choice;
}

std::unique_ptr<TPerBoard> MakePerBoard(const TPerBoardFlags& flags, const TMemoryStream& image,
    const TSiteImage* site, bool webTypes, const Text& digest)
{
    if (!flags.Any()) {
        if (!flags.Series.empty())
            throw Exception("Error: --series names the series of --numbers; give --numbers too");
        return nullptr;
    }
    TPerBoardChoice choice = PerBoardChoice(flags);
    choice.WebTypes = webTypes;
    choice.ImageDigest = digest;
    return std::make_unique<TPerBoard>(std::move(choice), image, site);
}
