/*
 * Builds real folders and links in a temporary tree, scans them and compares the resulting records
 * with the expected ones. The scan appends to a list the caller owns; ScanTree gives the list
 * alone, while ScanSite and TDirectoryScan also give a report of what was passed over. Expected
 * names are written in byte order, so a change in the scan's sorting shows up here as well as a
 * missing file.
 */
#include "site/TDirectoryScan.h"
#include "support/TFixtureTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One display line per record, the Reference as two hex digits and then the web name, so one
// comparison covers order, name and slot.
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

    // The display lines hold no FullName, so the doubled separator needs a look at the record
    // itself.
    TFileList list;
    ScanTree(tree.Root() + "/", list);
    EXPECT_EQ(list[0]->FullName, tree.Root() + "//.htaccess");
}

// A root that is missing, or is a file rather than a folder, ends in an empty list and not in an
// exception.
TEST(TDirectoryScan, RootsThatHoldNothingGiveAnEmptyList)
{
    TFixtureTree tree;
    const Text file = tree.File("plain.htm");
    for (const Text& root : { Text(), tree.Path("missing"), file, tree.Dir("empty") })
        EXPECT_TRUE(Scan(root).empty()) << root;
}

// Links to files inside the site are followed; no link to a folder is
// entered, and only those leading out of the site or into a dot-folder are
// noted. FIFOs and broken links are no web files.
TEST(TDirectoryScan, FollowsLinksToFilesInsideTheSiteOnly)
{
    TFixtureTree tree;
    tree.File("site/a.htm");
    tree.File("site/.git/config");
    tree.File("shared/s.gif");
    // The target is stored as given, so it may be relative to the link's own folder; the name is
    // always below site.
    const auto link
        = [&](const Text& target, const Text& name) { tree.Link(target, "site/" + name); };
    link(tree.Path("site/a.htm"), "alias.htm");
    // Passes through .git but ends at a.htm: where the link finally leads decides, not the folders
    // named on the way.
    link("./.git/../a.htm", "back.htm");
    link(tree.Path("shared"), "linked");
    link(tree.Path("shared/s.gif"), "logo.gif");
    link(tree.Path("site/.git"), "git");
    link(tree.Path("site/.git/config"), "config");
    link(tree.Path("site"), "loop");
    link(tree.Root(), "up");
    link(tree.Path("shared"), ".hidden"); // a dot-folder, skipped as such
    link(tree.Path("nowhere"), "broken");
    ASSERT_EQ(::mkfifo(tree.Path("site/fifo").c_str(), 0600), 0);

    TFileList list;
    // The scan is used directly here, since its report is read after AddDir has filled it.
    TDirectoryScan scan(list);
    ASSERT_TRUE(scan.AddDir(tree.Path("site"), Text()));
    std::vector<Text> webNames;
    for (const auto& record : list)
        webNames.push_back(record->WebName);
    EXPECT_EQ(webNames, (std::vector<Text> { "/a.htm", "/alias.htm", "/back.htm" }));

    const Text outside = "it leads outside the site";
    const Text hidden = "it leads into a folder the scan skips";
    // "loop" leads back to the site itself and "broken" leads nowhere, so neither is noted.
    // "alias.htm" and "back.htm" were listed as files.
    const std::vector<std::pair<Text, Text>> expected = {
        { "config", hidden },
        { "git", hidden },
        { "linked", outside },
        { "logo.gif", outside },
        { "up", outside },
    };
    std::vector<std::pair<Text, Text>> skipped;
    // Notes carry the full path of the link; cutting off the site's path and its slash leaves the
    // bare name.
    for (const TScanNote& note : scan.Report().SkippedLinks)
        skipped.emplace_back(note.Path.substr(tree.Path("site/").size()), note.Reason);
    EXPECT_EQ(skipped, expected);
    // Skipped links do not make a scan incomplete.
    EXPECT_TRUE(scan.Report().Complete());
}

// Each level holds two links to the next: entered, they would double the
// work at every level.
TEST(TDirectoryScan, LinksThatFanOutAreNotEntered)
{
    TFixtureTree tree;
    // Enough to make entering the links costly: from l0 alone, two choices at each of 15 steps
    // give 32768 ways to reach l15. The links in l15 point to l16, which is never made, so they
    // are broken.
    const int levels = 16;
    std::vector<Text> expected;
    for (int i = 0; i < levels; ++i) {
        const Text level = "l" + std::to_string(i);
        tree.File(level + "/f.htm");
        expected.push_back("/" + level + "/f.htm");
        for (const Text name : { "a", "b" })
            tree.Link(tree.Path("l" + std::to_string(i + 1)), level + "/" + name);
    }
    // The loop counts numerically but the scan sorts by bytes, which puts /l10 before /l2.
    std::sort(expected.begin(), expected.end());
    TFileList list;
    const TScanReport report = ScanSite(tree.Root(), list);
    std::vector<Text> webNames;
    for (const auto& record : list)
        webNames.push_back(record->WebName);
    EXPECT_EQ(webNames, expected);
    // The links to folders lead to places inside the site that are scanned anyway, so they go
    // without a note.
    EXPECT_TRUE(report.SkippedLinks.empty());
}

TEST(TDirectoryScan, NamesStayBytes)
{
    TFixtureTree tree;
    // 0xE9 and 0xFF do not form valid UTF-8 here; converting the name on the way would change
    // FullName or the byte sum behind Reference.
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
