#include "site/TScanReport.h"

#include "framework/OutputField.h"

Text UnreachableLine(const TUnreachable& file)
{
    Text line = NameField(file.WebName) + " is unreachable: " + NameField(file.Owner)
        + " takes slot " + TwoHexDigits(static_cast<uint8_t>(file.Slot));
    if (!file.Rename.empty())
        line += " (rename it " + NameField(file.Rename) + " \u2192 slot "
            + TwoHexDigits(static_cast<uint8_t>(file.RenameSlot)) + ")";
    return line;
}

std::vector<Text> NoteLines(const TScanReport& report)
{
    std::vector<Text> lines;
    for (const TScanNote& note : report.SkippedLinks)
        lines.push_back("skipped link " + NameField(note.Path) + ": " + note.Reason);
    for (const TScanNote& note : report.UnreadFolders)
        lines.push_back("cannot read folder " + NameField(note.Path) + ": " + note.Reason);
    for (const TUnreachable& file : report.Unreachable)
        lines.push_back(UnreachableLine(file));
    if (!report.RefusedUnknown.empty()) {
        Text names;
        for (const Text& name : report.RefusedUnknown)
            names += (names.empty() ? "" : ", ") + NameField(name);
        const size_t n = report.RefusedUnknown.size();
        lines.push_back("browsers refuse " + std::to_string(n) + (n == 1 ? " file" : " files")
            + " served as type \"unknown\": " + names + "; --web serves each with its type");
    }
    if (!report.LeftOut.empty())
        lines.push_back("left out " + std::to_string(report.LeftOut.size())
            + (report.LeftOut.size() == 1 ? " file" : " files") + " by exclude rules");
    return lines;
}
