#include "site/TDirectoryScan.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<Text> Lines(const TFileList& list)
{
    std::vector<Text> lines;
    for (const auto& record : list)
        lines.push_back(DisplayLine(*record));
    return lines;
}

std::vector<Text> Scan(const Text& root)
{
    TFileList list;
    ScanTree(root, list);
    return Lines(list);
}

} // namespace

TEST(TDirectoryScan, ListsDepthFirstInByteOrderSkippingDotDirectories)
{
    TFixtureTree tree;
    tree.File("index.html", "x");
    tree.File("404.html");
    tree.File("b/c.htm");
    tree.File("b/a/deep.gif");
    tree.File("Z.txt");
    tree.File(".htaccess");
    tree.File(".private/secret.htm");
    tree.File("b/.git/config");
    tree.Dir("empty");

    const std::vector<Text> expected = {
        "AB:/.htaccess",
        "AA:/404.html",
        "17:/Z.txt",
        "52:/b/a/deep.gif",
        "9A:/b/c.htm",
        "2A:/index.html",
    };
    EXPECT_EQ(Scan(tree.Root()), expected);
    // A trailing "/" on the root only doubles the separator in FullName.
    EXPECT_EQ(Scan(tree.Root() + "/"), expected);

    TFileList list;
    ScanTree(tree.Root() + "/", list);
    EXPECT_EQ(list[0]->FullName, tree.Root() + "//.htaccess");
}

TEST(TDirectoryScan, RootsThatHoldNothingGiveAnEmptyList)
{
    TFixtureTree tree;
    const Text file = tree.File("plain.htm");
    for (const Text& root : { Text(), tree.Path("missing"), file, tree.Dir("empty") })
        EXPECT_TRUE(Scan(root).empty()) << root;
}

TEST(TDirectoryScan, FollowsLinksButNotLoopsDevicesOrBrokenLinks)
{
    TFixtureTree tree;
    tree.File("site/a.htm");
    tree.File("shared/s.gif");
    ASSERT_EQ(::symlink(tree.Path("shared").c_str(), tree.Path("site/linked").c_str()), 0);
    ASSERT_EQ(::symlink(tree.Path("site/a.htm").c_str(), tree.Path("site/alias.htm").c_str()), 0);
    ASSERT_EQ(::symlink(tree.Path("site").c_str(), tree.Path("site/loop").c_str()), 0);
    ASSERT_EQ(::symlink(tree.Path("nowhere").c_str(), tree.Path("site/broken").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.Path("site/fifo").c_str(), 0600), 0);

    const std::vector<Text> expected = { "/a.htm", "/alias.htm", "/linked/s.gif" };
    std::vector<Text> webNames;
    TFileList list;
    ScanTree(tree.Path("site"), list);
    for (const auto& record : list)
        webNames.push_back(record->WebName);
    EXPECT_EQ(webNames, expected);
}

TEST(TDirectoryScan, NamesStayBytes)
{
    TFixtureTree tree;
    const Text name = "caf\xE9\xFF.htm"; // not UTF-8
    tree.File(name);
    TFileList list;
    ScanTree(tree.Root(), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->FullName, tree.Root() + "/" + name);
    EXPECT_EQ(list[0]->WebName, "/" + name);
    EXPECT_EQ(list[0]->Reference, TFileRecord::Filename2Reference("/" + name));
    EXPECT_EQ(list[0]->ContentType, "text/html");
}
