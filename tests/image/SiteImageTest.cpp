#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "framework/Paths.h"
#include "image/FileDataFormat.h"
#include "site/TDirectoryScan.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

// What "tavo build" reports comes from here: the records in scan order, the
// 404 entry among them and where each entry starts.
TEST(BuildSite, ScansAndBuildsAsTheWindowDoes)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "hello");
    tree.File("site/404.html", "<p>first 404</p>");
    tree.File("site/errors/404.html", "<p>not here</p>"); // the later one wins
    tree.File("site/.git/index.htm", "hidden");
    const TSiteImage site = BuildSite(tree.Path("site"));

    TFileList scanned;
    ASSERT_TRUE(ScanTree(tree.Path("site"), scanned));
    ASSERT_EQ(site.Files.size(), 3u);
    for (size_t i = 0; i < scanned.size(); ++i)
        EXPECT_EQ(site.Files[i]->WebName, scanned[i]->WebName);
    ASSERT_TRUE(site.Image.Data);
    EXPECT_EQ(Bytes(*site.Image.Data), Bytes(*BuildFileData(scanned)));

    ASSERT_GE(site.Image.Entry404, 0);
    EXPECT_EQ(site.Files[static_cast<size_t>(site.Image.Entry404)]->WebName, "/errors/404.html");
    ASSERT_EQ(site.Image.Offsets.size(), 3u);
    EXPECT_EQ(site.Image.Offsets[0], 512);
    // No two of these share a Reference: each slot leads to its own file.
    for (size_t i = 0; i < site.Files.size(); ++i)
        EXPECT_EQ(
            ReadSlot(site.Image.Data->Memory(), site.Files[i]->Reference), site.Image.Offsets[i]);
}

TEST(BuildSite, FoldersWithoutAnImage)
{
    TFixtureTree tree;
    tree.Dir("empty");
    tree.File("hidden/.git/a.htm", "a");
    const auto refusal = [&](const Text& folder) {
        return ErrorOf<Exception>([&] { BuildSite(tree.Path(folder)); }).Message();
    };
    for (const Text folder : { "empty", "hidden" })
        EXPECT_EQ(refusal(folder), "Error: No files found in " + ShownPath(tree.Path(folder)));
    EXPECT_EQ(refusal("missing"), "Error: Cannot read folder " + ShownPath(tree.Path("missing")));
}

// --strict refuses a site with a file no slot reaches, and the report still
// names it for the caller to show.
TEST(BuildSite, StrictRefusesUnreachableFiles)
{
    TFixtureTree tree;
    tree.File("site/ab.htm", "a");
    tree.File("site/ba.htm", "b");
    TBuildOptions strict;
    strict.Strict = true;
    TScanReport report;
    try {
        BuildSite(tree.Path("site"), &report, {}, strict);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error: Nothing written: 1 file is unreachable (--strict)");
    }
    ASSERT_EQ(report.Unreachable.size(), 1u);
    EXPECT_EQ(report.Unreachable[0].WebName, "/ab.htm");
    EXPECT_NO_THROW(BuildSite(tree.Path("site")));
}

} // namespace
