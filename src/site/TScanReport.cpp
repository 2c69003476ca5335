#include "site/TScanReport.h"

#include "framework/OutputField.h"

std::vector<Text> NoteLines(const TScanReport& report)
{
    std::vector<Text> lines;
    for (const TScanNote& note : report.SkippedLinks)
        lines.push_back("skipped link " + NameField(note.Path) + ": " + note.Reason);
    for (const TScanNote& note : report.UnreadFolders)
        lines.push_back("cannot read folder " + NameField(note.Path) + ": " + note.Reason);
    return lines;
}
