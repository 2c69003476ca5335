#include "site/TDirectoryScan.h"

#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

std::vector<Text> Lines(const Text& root)
{
    TFileList list;
    ScanSite(root, list);
    std::vector<Text> lines;
    for (const auto& record : list)
        lines.push_back(DisplayLine(*record));
    return lines;
}

// "tavo build C:\site": a root written with backslashes, or with a trailing
// one, lists what the same root written with "/" does.
TEST(TDirectoryScanWin32, BackslashesAndDrivesNameTheSameTree)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "i");
    tree.File("site/img/a.gif", "a");
    const std::vector<Text> expected = { "60:/img/a.gif", "BE:/index.htm" };
    Text backslashed = tree.Path("site");
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    ASSERT_EQ(backslashed[1], ':') << backslashed; // a drive-letter path
    for (const Text& root : { tree.Path("site"), backslashed, backslashed + "\\" })
        EXPECT_EQ(Lines(root), expected) << root;
}

} // namespace
