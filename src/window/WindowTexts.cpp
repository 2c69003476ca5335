#include "window/WindowTexts.h"

namespace {

// A box past this many lines runs off the screen.
constexpr size_t ShownFiles = 5;

// A line for each of the first ShownFiles files; past those, how many more
// and where they are listed whole.
template <typename TFile, typename TLine>
Text FileLines(const std::vector<TFile>& files, TLine line, const Text& whereListed)
{
    Text detail;
    for (size_t i = 0; i < files.size() && i < ShownFiles; ++i) {
        if (i > 0)
            detail += '\n';
        detail += line(files[i]);
    }
    if (files.size() > ShownFiles)
        detail += "\nand " + std::to_string(files.size() - ShownFiles) + " more" + whereListed;
    return detail;
}

} // namespace

Text UnreachableWarning(const std::vector<TUnreachable>& files)
{
    if (files.size() == 1)
        return "Warning: 1 file is unreachable: another file takes its slot";
    Text text = "Warning: ";
    text += std::to_string(files.size());
    return text + " files are unreachable: other files take their slots";
}

Text UnreachableDetail(const std::vector<TUnreachable>& files)
{
    return FileLines(files, UnreachableLine, " (\"tavo scan\" lists them)");
}

Text MinifyRefusedWarning(const std::vector<std::pair<Text, Text>>& files)
{
    if (files.size() == 1)
        return "Warning: the minifier refused 1 file; it is stored as it is";
    return "Warning: the minifier refused " + std::to_string(files.size())
        + " files; each is stored as it is";
}

Text MinifyRefusedDetail(const std::vector<std::pair<Text, Text>>& files)
{
    return FileLines(
        files, [](const std::pair<Text, Text>& file) { return file.first + ": " + file.second; },
        "");
}

Text BoxTitle(TBoxKind kind)
{
    if (kind == TBoxKind::Information)
        return "Information";
    return kind == TBoxKind::Warning ? "Warning" : "Error";
}
