#include "cli/SiteTable.h"

#include "framework/OutputField.h"
#include "image/ImageBudget.h"
#include "site/SharedReferences.h"

#include <algorithm>
#include <array>

namespace {

using TRow = std::array<Text, 6>;

Text Padded(const Text& text, size_t width, bool right)
{
    const size_t shown = DisplayWidth(text);
    const Text fill(width > shown ? width - shown : 0, ' ');
    return right ? fill + text : text + fill;
}

} // namespace

std::vector<Text> SiteTableLines(const TSiteImage& site, const TScanReport& report)
{
    std::vector<TRow> rows { { "NAME", "SLOT", "TYPE", "STORED", "SAVED", "NOTE" } };
    const std::vector<bool> owners = SlotOwners(site.Files);
    for (size_t i = 0; i < site.Files.size(); ++i) {
        const TFileRecord& record = *site.Files[i];
        Text note = owners[i] ? "" : "unreachable";
        if (static_cast<int>(i) == site.Image.Entry404)
            note = note.empty() ? "404" : note + ", 404";
        rows.push_back(
            { NameField(record.WebName), TwoHexDigits(record.Reference), record.ContentType,
                Thousands(site.Image.Stored[i]), Thousands(site.Image.Saved[i]), note });
    }
    for (const TIndexAlias& alias : site.Image.Aliases)
        rows.push_back({ NameField(alias.Path), TwoHexDigits(alias.Slot), "", "0", "0",
            "index: " + NameField(site.Files[alias.Record]->WebName) });
    for (const Text& name : report.LeftOut)
        rows.push_back({ NameField(name), "", "", "", "", "left out" });

    std::array<size_t, 6> widths {};
    for (const TRow& row : rows)
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    std::vector<Text> lines;
    for (const TRow& row : rows) {
        Text line;
        for (size_t c = 0; c + 1 < row.size(); ++c)
            line += Padded(row[c], widths[c], c == 1 || c == 3 || c == 4) + "  ";
        line += row.back();
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
