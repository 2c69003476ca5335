#include "cli/SiteTable.h"

#include "framework/OutputField.h"
#include "image/ImageBudget.h"
#include "image/LoadTime.h"
#include "site/SharedReferences.h"

#include <algorithm>

namespace {

using TRow = std::vector<Text>;

Text Padded(const Text& text, size_t width, bool right)
{
    const size_t shown = DisplayWidth(text);
    const Text fill(width > shown ? width - shown : 0, ' ');
    return right ? fill + text : text + fill;
}

} // namespace

std::vector<Text> SiteTableLines(const TSiteImage& site, const TScanReport& report, bool minified)
{
    // Which columns hold numbers, aligned right.
    std::vector<bool> right { false, true, false, true };
    TRow head { "NAME", "SLOT", "TYPE", "STORED" };
    if (minified) {
        head.push_back("MINIFIED");
        right.push_back(true);
    }
    for (const char* column : { "SAVED", "PAGES", "SECONDS" }) {
        head.push_back(column);
        right.push_back(true);
    }
    head.push_back("NOTE");
    right.push_back(false);
    const auto row = [&](TRow first, const Text& minifiedBytes, TRow rest) {
        if (minified)
            first.push_back(minifiedBytes);
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };

    std::vector<TRow> rows { head };
    const std::vector<bool> owners = SlotOwners(site.Files);
    for (size_t i = 0; i < site.Files.size(); ++i) {
        const TFileRecord& record = *site.Files[i];
        Text note = owners[i] ? "" : "unreachable";
        if (static_cast<int>(i) == site.Image.Entry404)
            note = note.empty() ? "404" : note + ", 404";
        const int64_t stored = site.Image.Stored[i];
        rows.push_back(row({ NameField(record.WebName), TwoHexDigits(record.Reference),
                               record.ContentType, Thousands(stored) },
            i < site.Image.Minified.size() ? Thousands(site.Image.Minified[i]) : "0",
            { Thousands(site.Image.Saved[i]), std::to_string(EntryPages(stored)),
                EntrySeconds(stored), note }));
    }
    for (const TIndexAlias& alias : site.Image.Aliases)
        rows.push_back(row({ NameField(alias.Path), TwoHexDigits(alias.Slot), "", "0" }, "0",
            { "0", "0", "0.00", "index: " + NameField(site.Files[alias.Record]->WebName) }));
    for (const Text& name : report.LeftOut)
        rows.push_back(row({ NameField(name), "", "", "" }, "", { "", "", "", "left out" }));

    std::vector<size_t> widths(head.size(), 0);
    for (const TRow& line : rows)
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(line[c]));
    std::vector<Text> lines;
    for (const TRow& cells : rows) {
        Text line;
        for (size_t c = 0; c + 1 < cells.size(); ++c)
            line += Padded(cells[c], widths[c], right[c]) + "  ";
        line += cells.back();
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
