#include "site/IndexAliases.h"
#include "site/SharedReferences.h"
#include "site/TDirectoryScan.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

std::vector<Text> WebNames(const TFileList& list)
{
    std::vector<Text> names;
    for (const auto& record : list)
        names.push_back(record->WebName);
    return names;
}

TFileList ListOf(const std::vector<Text>& webNames)
{
    TFileList list;
    for (const Text& name : webNames) {
        const size_t slash = name.rfind('/');
        Text webDir = name.substr(0, slash + 1);
        for (char& c : webDir)
            if (c == '/')
                c = '\\';
        list.push_back(std::make_unique<TFileRecord>(
            name.substr(slash + 1), "/site" + name.substr(0, slash + 1), webDir, true));
    }
    return list;
}

// Junk and excluded files are named in the report, not listed; a folder that
// a pattern excludes takes its files with it; dot-folders stay skipped.
TEST(ScanRules, LeftOutFilesAreReportedNotListed)
{
    TFixtureTree tree;
    for (const char* path : { "index.html", "index.html~", "img/.logo.svg.swp", "img/logo.svg",
             "drafts/a.html", "drafts/deep/b.html", "notes.txt", "sub/notes.txt", ".git/config" })
        tree.File(Text("site/") + path, "x");
    TScanRules rules;
    rules.WebTypes = true;
    rules.Exclude.AddJunk();
    rules.Exclude.Add("drafts/");
    rules.Exclude.Add("/notes.txt");

    TFileList list;
    const TScanReport report = ScanSite(tree.Path("site"), list, {}, rules);
    EXPECT_EQ(
        WebNames(list), (std::vector<Text> { "/img/logo.svg", "/index.html", "/sub/notes.txt" }));
    EXPECT_EQ(report.LeftOut,
        (std::vector<Text> { "/drafts/a.html", "/drafts/deep/b.html", "/img/.logo.svg.swp",
            "/index.html~", "/notes.txt" }));
    EXPECT_EQ(list[0]->ContentType, "image/svg+xml");
    EXPECT_TRUE(report.RefusedUnknown.empty()) << "served with its type";

    // Without rules everything but the dot-folder is taken, and the SVG a
    // browser will not draw is named.
    TFileList plain;
    const TScanReport plainReport = ScanSite(tree.Path("site"), plain);
    EXPECT_EQ(plain.size(), 8u);
    EXPECT_TRUE(plainReport.LeftOut.empty());
    EXPECT_EQ(plainReport.RefusedUnknown, (std::vector<Text> { "/img/logo.svg" }));
}

// /img/led.gif and /img/photo.jpg share slot 0x34; "led1.gif" lands on 0x65.
TEST(UnreachableFiles, NamesTheOwnerAndAFreeRename)
{
    const TFileList list = ListOf({ "/img/led.gif", "/img/photo.jpg", "/index.html" });
    const std::vector<TUnreachable> files = UnreachableFiles(list);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(UnreachableLine(files[0]),
        "/img/led.gif is unreachable: /img/photo.jpg takes slot 34 "
        "(rename it led1.gif \u2192 slot 65)");
}

TEST(UnreachableFiles, RenamesAvoidTakenReservedAndSuggestedSlots)
{
    // /img/led1.gif owns 0x65, 0x66 is reserved: "led3" (0x67) is next.
    // A second file in the same slot gets the next free one, not the same.
    const TFileList list
        = ListOf({ "/img/led.gif", "/img/led1.gif", "/img/photo.jpg", "/img/del.gif" });
    const std::vector<TUnreachable> files = UnreachableFiles(list, { 0x66 });
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].WebName, "/img/led.gif");
    EXPECT_EQ(files[0].Owner, "/img/del.gif");
    EXPECT_EQ(files[0].Rename, "led3.gif");
    EXPECT_EQ(files[0].RenameSlot, 0x67);
    EXPECT_EQ(files[1].WebName, "/img/photo.jpg");
    EXPECT_EQ(files[1].Rename, "photo4.jpg");
    EXPECT_EQ(files[1].RenameSlot, 0x68);
    // A name without extension gains the character at its end.
    const TFileList bare = ListOf({ "/ab", "/ba" });
    EXPECT_EQ(UnreachableFiles(bare).at(0).Rename, "ab1");
}

// Of each kind of note a few lines, then how many more; renames are sought
// only for the files the notes show.
TEST(UnreachableFiles, ManyAreCountedAndOnlyTheShownOnesRenamed)
{
    // A file and its anagram share a slot.
    const TFileList list = ListOf(
        { "/ab.htm", "/ba.htm", "/cd.htm", "/dc.htm", "/ef.htm", "/fe.htm", "/gh.htm", "/hg.htm" });
    const std::vector<TUnreachable> files = UnreachableFiles(list, {}, 2);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_NE(files[1].Rename, "");
    EXPECT_EQ(files[2].Rename, "");
    EXPECT_EQ(files[3].Rename, "");

    TScanReport report;
    report.Unreachable = files;
    report.SkippedLinks.assign(3, { "/site/l", "it leads outside the site" });
    report.RefusedUnknown = { "/a.x", "/b.x", "/c.x" };
    const std::vector<Text> lines = NoteLines(report, 2);
    EXPECT_EQ(lines,
        (std::vector<Text> { "skipped link /site/l: it leads outside the site",
            "skipped link /site/l: it leads outside the site", "and 1 more (-v lists them)",
            UnreachableLine(files[0]), UnreachableLine(files[1]), "and 2 more (-v lists them)",
            "browsers refuse 3 files served as type \"unknown\": /a.x, /b.x and 1 more (-v lists "
            "them); --web serves each with its type" }));
    EXPECT_EQ(NoteLines(report).size(), 3u + 4u + 1u);
}

TEST(IndexAliases, FolderAddressesOnlyWhereNoFileIsInTheSlot)
{
    const struct {
        const char* Title;
        std::vector<Text> Names;
        std::vector<Text> Aliases; // "path:index's web name"
    } cases[] = {
        { "root and a subfolder", { "/about/index.html", "/index.html" },
            { "/about/:/about/index.html", "/:/index.html" } },
        { "index.html wins over index.htm", { "/index.htm", "/index.html" }, { "/:/index.html" } },
        { "index.htm alone", { "/index.htm" }, { "/:/index.htm" } },
        // /aaaf.htm has Reference 0x2F, the slot of "/".
        { "a file in the slot wins", { "/aaaf.htm", "/index.html" }, {} },
        { "no index page", { "/home.html", "/about/page.html" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        const TFileList list = ListOf(c.Names);
        std::vector<Text> aliases;
        for (const TIndexAlias& alias : IndexAliases(list)) {
            aliases.push_back(alias.Path + ":" + list[alias.Record]->WebName);
            EXPECT_EQ(alias.Slot, TFileRecord::Filename2Reference(alias.Path));
        }
        EXPECT_EQ(aliases, c.Aliases);
    }
}

} // namespace
