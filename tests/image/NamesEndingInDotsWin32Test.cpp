#include "framework/FileAccess.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Each web name with the body its entry holds.
std::map<Text, Text> Bodies(const TSiteImage& site)
{
    const TFileDataReader reader(site.Image.Data->Memory(), site.Image.Data->Size());
    std::map<Text, Text> bodies;
    for (size_t i = 0; i < site.Files.size(); ++i) {
        const int64_t offset = site.Image.Offsets[i];
        const TEntryView entry = reader.Entry(offset);
        bodies[site.Files[i]->WebName]
            = reader.Response(offset).substr(static_cast<size_t>(entry.HeaderSize));
    }
    return bodies;
}

// Windows' own clean-up of a name drops its trailing dots and spaces, so
// "a.css " and "a.css.." would both read "a.css", and "dot." alone nothing:
// each name reads the file the scan listed, as on Linux.
TEST(NamesEndingInDotsWin32, EachNameReadsItsOwnFile)
{
    TFixtureTree tree;
    const Text odd[] = { tree.File("site/a.css ", "space"), tree.File("site/a.css..", "dots"),
        tree.File("alone/dot.", "dot") };
    tree.File("site/a.css", "plain");

    const std::map<Text, Text> expected
        = { { "/a.css", "plain" }, { "/a.css ", "space" }, { "/a.css..", "dots" } };
    EXPECT_EQ(Bodies(BuildSite(tree.Path("site"))), expected);
    const std::map<Text, Text> alone = { { "/dot.", "dot" } };
    EXPECT_EQ(Bodies(BuildSite(tree.Path("alone"))), alone);

    // The tree's own clean-up goes through the system's clean-up too.
    for (const Text& path : odd)
        EXPECT_TRUE(RemoveFile(path)) << path;
}

} // namespace
