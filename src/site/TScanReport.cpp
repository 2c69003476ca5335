#include "site/TScanReport.h"

#include "framework/OutputField.h"
#include "site/BrowserPath.h"

Text UnreachableLine(const TUnreachable& file)
{
    Text line = NameField(file.WebName) + " is unreachable: " + NameField(file.Owner)
        + " takes slot " + TwoHexDigits(static_cast<uint8_t>(file.Slot));
    if (!file.Rename.empty())
        line += " (rename it " + NameField(file.Rename) + " \u2192 slot "
            + TwoHexDigits(static_cast<uint8_t>(file.RenameSlot)) + ")";
    return line;
}

namespace {

// The first most notes of one kind, each as line gives it, and how many more.
template <class TNote, class TLine>
void AddNotes(std::vector<Text>& lines, const std::vector<TNote>& notes, size_t most, TLine line)
{
    for (size_t i = 0; i < notes.size() && i < most; ++i)
        lines.push_back(line(notes[i]));
    if (notes.size() > most)
        lines.push_back("and " + std::to_string(notes.size() - most) + " more (-v lists them)");
}

} // namespace

std::vector<Text> NoteLines(const TScanReport& report, size_t most)
{
    std::vector<Text> lines;
    AddNotes(lines, report.SkippedLinks, most, [](const TScanNote& note) {
        return "skipped link " + NameField(note.Path) + ": " + note.Reason;
    });
    AddNotes(lines, report.UnreadFolders, most, [](const TScanNote& note) {
        return "cannot read folder " + NameField(note.Path) + ": " + note.Reason;
    });
    AddNotes(lines, report.Unreachable, most, UnreachableLine);
    if (!report.RefusedUnknown.empty()) {
        Text names;
        const size_t n = report.RefusedUnknown.size();
        for (size_t i = 0; i < n && i < most; ++i)
            names += (names.empty() ? "" : ", ") + NameField(report.RefusedUnknown[i]);
        if (n > most)
            names += " and " + std::to_string(n - most) + " more (-v lists them)";
        lines.push_back("browsers refuse " + std::to_string(n) + (n == 1 ? " file" : " files")
            + " served as type \"unknown\": " + names + "; --web serves each with its type");
    }
    AddNotes(lines, report.BrowserSendsOtherwise, most, [](const Text& name) {
        return "a browser asks for " + NameField(BrowserPath(name))
            + ", which no slot answers; --web reaches it";
    });
    if (!report.Leftovers.empty()) {
        Text names;
        const size_t n = report.Leftovers.size();
        for (size_t i = 0; i < n && i < most; ++i)
            names += (names.empty() ? "" : ", ") + NameField(report.Leftovers[i]);
        if (n > most)
            names += " and " + std::to_string(n - most) + " more (-v lists them)";
        lines.push_back("packed " + std::to_string(n)
            + (n == 1 ? " editor or system leftover: " : " editor or system leftovers: ") + names
            + "; --web leaves " + (n == 1 ? "it" : "them") + " out");
    }
    AddNotes(lines, report.MinifyRefused, most, [](const TScanNote& note) {
        return "the minifier refused " + NameField(note.Path) + " (" + note.Reason
            + "); it is stored as it is";
    });
    if (!report.LeftOut.empty())
        lines.push_back("left out " + std::to_string(report.LeftOut.size())
            + (report.LeftOut.size() == 1 ? " file" : " files") + " by exclude rules");
    return lines;
}
