#include "image/KeptLayout.h"

#include "image/FileDataFormat.h"
#include "image/ImageAnalysis.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "support/Bytes.h"
#include "support/ServedThroughTable.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int64_t Eeprom = 32768;

// The board after a load of image: its bytes over what it held, and a page
// of zeros behind them, as a load writes them.
std::vector<uint8_t> Loaded(std::vector<uint8_t> held, const TMemoryStream& image)
{
    std::copy(image.Memory(), image.Memory() + image.Size(), held.begin());
    const int64_t end = (image.Size() + 31) / 32 * 32;
    std::fill(held.begin() + end, held.begin() + std::min<int64_t>(end + 32, Eeprom), 0);
    return held;
}

THeldContent Held(const std::vector<uint8_t>& board, const std::vector<bool>& known = {})
{
    THeldContent held;
    held.Bytes = board;
    held.Known = known;
    return held;
}

// Where each entry a slot reaches lies, by its bytes.
std::map<Text, int64_t> EntryPlaces(const TMemoryStream& image)
{
    const TFileDataReader reader(image.Memory(), image.Size());
    std::map<Text, int64_t> places;
    for (int r = 0; r < SlotCount; ++r)
        if (const uint16_t at = reader.Slot(r))
            places[Bytes(image).substr(at, static_cast<size_t>(reader.Entry(at).End() - at))] = at;
    return places;
}

void ExpectServedAlike(const TMemoryStream& laidOut, const TSiteImage& site)
{
    for (const auto& file : site.Files)
        EXPECT_EQ(ServedThroughTable(Bytes(laidOut), file->WebName),
            ServedThroughTable(Bytes(*site.Image.Data), file->WebName))
            << file->WebName;
    EXPECT_EQ(ServedThroughTable(Bytes(laidOut), "/nothing.here"),
        ServedThroughTable(Bytes(*site.Image.Data), "/nothing.here"));
}

struct TEdit {
    const char* What;
    const char* Path;
    Text Content; // empty: the file is removed
};

// Each edit changes one entry at most (and the table): every other entry
// stays where the board has it, and every path is served as the packed
// image serves it.
TEST(KeepLayout, UnchangedEntriesStayThroughAChainOfEdits)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<html>" + Text(900, 'i') + "</html>");
    tree.File("site/a.css", Text(700, 'a'));
    tree.File("site/b.js", Text(1200, 'b'));
    tree.File("site/c.gif", Text(400, 'c'));
    tree.File("site/404.html", "<p>gone</p>");
    TBuildOptions web;
    web.Web = true;
    TSiteImage site = BuildSite(tree.Path("site"), nullptr, {}, web);
    std::vector<uint8_t> board = Loaded(std::vector<uint8_t>(Eeprom, 0xFF), *site.Image.Data);
    TMemoryStream last = *site.Image.Data;

    const std::vector<TEdit> edits = {
        { "grow", "a.css", Text(900, 'a') + "x" },
        { "shrink", "b.js", Text(300, 'b') },
        { "add", "d.txt", Text(250, 'd') },
        { "remove", "c.gif", {} },
        { "rename moves a slot", "e.gif", Text(400, 'c') },
        { "grow the index", "index.html", "<html>" + Text(1400, 'j') + "</html>" },
    };
    for (const TEdit& edit : edits) {
        SCOPED_TRACE(edit.What);
        if (edit.Content.empty())
            tree.Remove(Text("site/") + edit.Path);
        else
            tree.File(Text("site/") + edit.Path, edit.Content);
        site = BuildSite(tree.Path("site"), nullptr, {}, web);
        const TKeptLayout layout = KeepLayout(*site.Image.Data, Held(board), Eeprom);
        ASSERT_FALSE(layout.PackedAgain);
        EXPECT_LE(layout.Placed, 1);

        const auto before = EntryPlaces(last);
        for (const auto& [bytes, at] : EntryPlaces(*layout.Image)) {
            if (before.count(bytes)) {
                EXPECT_EQ(at, before.at(bytes));
            }
        }
        ExpectServedAlike(*layout.Image, site);
        EXPECT_EQ(AnalyseImage(layout.Image->Memory(), layout.Image->Size()).Problems,
            std::vector<Text> {});
        // The same board and tree give the same bytes.
        EXPECT_EQ(
            Bytes(*KeepLayout(*site.Image.Data, Held(board), Eeprom).Image), Bytes(*layout.Image));

        board = Loaded(board, *layout.Image);
        last = *layout.Image;
    }
}

// A changed entry goes where no entry of the board's table lies, though its
// old place would take it, so that a stop before the table leaves the old
// one whole; the image reaches over the old entries. Without room beside
// them it goes into the old place (a stop then leaves a mix), and a board
// whose table leads to bytes not known cannot be promised either.
TEST(KeepLayout, ChangedEntriesGoBesideTheOldOnesWhereThereIsRoom)
{
    TFixtureTree tree;
    tree.File("site/a.htm", Text(3000, 'a'));
    tree.File("site/b.htm", Text(3000, 'b'));
    const TSiteImage before = BuildSite(tree.Path("site"));
    const std::vector<uint8_t> board
        = Loaded(std::vector<uint8_t>(12288, 0xFF), *before.Image.Data);
    const int64_t oldA = ReadSlot(board.data(), TFileRecord::Filename2Reference("/a.htm"));
    const int64_t oldEnd = before.Image.Data->Size();
    ASSERT_EQ(oldA, 512);
    ASSERT_EQ(oldEnd, 6736);
    tree.File("site/a.htm", Text(2900, 'A'));
    const TSiteImage after = BuildSite(tree.Path("site"));

    std::vector<bool> aUnknown(12288 / 32, true);
    aUnknown[20] = false;
    const struct {
        const char* What;
        int64_t Limit;
        std::vector<bool> Known;
        TStopLeaves Stop;
        int64_t NewA;
        int64_t Size;
    } cases[] = {
        { "room beside", 12288, {}, TStopLeaves::OldOrNew, oldEnd, oldEnd + 3012 },
        { "no room beside", 9000, {}, TStopLeaves::AMix, oldA, oldEnd },
        { "an old entry not known", 12288, aUnknown, TStopLeaves::Unknown, oldA, oldEnd },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TKeptLayout layout = KeepLayout(*after.Image.Data, Held(board, c.Known), c.Limit);
        EXPECT_FALSE(layout.PackedAgain);
        EXPECT_EQ(layout.Kept, 1);
        EXPECT_EQ(layout.StopLeaves, c.Stop);
        EXPECT_EQ(
            ReadSlot(layout.Image->Memory(), TFileRecord::Filename2Reference("/a.htm")), c.NewA);
        EXPECT_EQ(layout.Image->Size(), c.Size);
        ExpectServedAlike(*layout.Image, after);
    }
}

// Entries on pages the board's record does not know are never taken as
// held; a board that holds none of the entries gets the packed image; one
// where a changed entry finds no room below the limit too, marked so.
TEST(KeepLayout, PackedWhenNothingIsHeldOrNothingFits)
{
    TFixtureTree tree;
    tree.File("site/a.htm", Text(3000, 'a'));
    tree.File("site/b.htm", Text(3000, 'b'));
    TSiteImage site = BuildSite(tree.Path("site"));
    const std::vector<uint8_t> board = Loaded(std::vector<uint8_t>(12288, 0xFF), *site.Image.Data);

    std::vector<bool> known(12288 / 32, true);
    std::fill(known.begin() + 16, known.end(), false); // the table alone
    const TKeptLayout unknown = KeepLayout(*site.Image.Data, Held(board, known), 12288);
    EXPECT_FALSE(unknown.PackedAgain);
    EXPECT_EQ(unknown.Kept, 0);
    EXPECT_EQ(Bytes(*unknown.Image), Bytes(*site.Image.Data));

    tree.File("site/a.htm", Text(3100, 'A'));
    site = BuildSite(tree.Path("site"));
    const TKeptLayout room = KeepLayout(*site.Image.Data, Held(board), 12288);
    EXPECT_FALSE(room.PackedAgain);
    EXPECT_EQ(room.Kept, 1);
    ExpectServedAlike(*room.Image, site);

    // The new entry is larger than the old one's place, and behind the kept
    // one there is room for 2,280 bytes below 9,000.
    const TKeptLayout full = KeepLayout(*site.Image.Data, Held(board), 9000);
    EXPECT_TRUE(full.PackedAgain);
    EXPECT_EQ(Bytes(*full.Image), Bytes(*site.Image.Data));
}

} // namespace
