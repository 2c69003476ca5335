#include "load/RememberedLoad.h"

#include "image/FileDataFormat.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "protocol/TDownloadFixture.h"
#include "support/PageWrites.h"

namespace {

// What each slot answers, as the firmware reads it through the table.
std::vector<Text> Answers(const Text& eeprom)
{
    const TFileDataReader reader(
        reinterpret_cast<const uint8_t*>(eeprom.data()), static_cast<int64_t>(eeprom.size()));
    std::vector<Text> answers;
    for (int r = 0; r < SlotCount; ++r)
        answers.push_back(reader.Slot(r) == 0 ? Text() : reader.Response(reader.Slot(r)));
    return answers;
}

// A board that holds a site this machine loaded; the site is edited (one
// file grows, one is added, one removed) and loaded with --since last
// --keep-layout, stopped after each page in turn.
class StopSafeLoad : public TDownloadFixture {
protected:
    StopSafeLoad()
    {
        Tree.File("site/index.html", "<html>" + Text(900, 'i') + "</html>");
        Tree.File("site/a.css", Text(700, 'a'));
        Tree.File("site/b.js", Text(1200, 'b'));
        Tree.File("site/c.gif", Text(400, 'c'));
        Tree.File("site/404.html", "<p>gone</p>");
        Old = Bytes(*BuildSite(Tree.Path("site")).Image.Data);
        Tree.File("site/a.css", Text(900, 'A'));
        Tree.File("site/d.txt", Text(250, 'd'));
        Tree.Remove("site/c.gif");
        New = Bytes(*BuildSite(Tree.Path("site")).Image.Data);
    }

    // The board after a load stopped after stopAfter pages (-1: never).
    Text LoadStopped(int eepromSize, int stopAfter)
    {
        const Text held = Downloaded(Old, static_cast<size_t>(eepromSize));
        TBoardRecords records(Tree.Path("boards"));
        TBoardRecord record;
        record.Id = "board";
        record.Port = "Com2";
        record.EepromSize = eepromSize;
        record.ImageSize = static_cast<int64_t>(Old.size());
        record.Complete = true;
        record.Known.assign(static_cast<size_t>(eepromSize / 32), true);
        record.Bytes.assign(held.begin(), held.end());
        records.Save(record);

        TLoadChoice choice;
        choice.SinceLast = true;
        choice.KeepLayout = true;
        TRememberedLoad load(records, { "board", "Com2", "" }, choice);
        Image = TMemoryStream();
        Image.WriteBuffer(New.data(), static_cast<int64_t>(New.size()));
        Assumed = load.Assumption(Image);
        Host = {};
        Port = TFakePort {};
        Port.Replies = Text { '\x23', static_cast<char>(eepromSize / 256) };
        int pages = 0;
        Host.IsTerminated = stopAfter == 0;
        Host.OnProcessMessages = [&] { Host.IsTerminated = ++pages == stopAfter; };
        Planned = SendData(Host, Port, &Image, "Com2", "", load.Mode()).Planned;
        return EepromAfter(held, PageWrites(Port.Wire()));
    }

    Text Old, New;
    int Planned = 0;
    Text Assumed; // the line that says what the load goes by
};

// Every slot answers its old response or its new one, whichever page the
// load stopped after; the complete load answers every new one.
TEST_F(StopSafeLoad, EverySlotAnswersItsOldOrItsNewResponse)
{
    const std::vector<Text> before = Answers(Downloaded(Old, 8192));
    const std::vector<Text> after = Answers(New);
    ASSERT_EQ(Answers(LoadStopped(8192, -1)), after);
    ASSERT_GT(Planned, 16);
    EXPECT_TRUE(Assumed.ends_with(" differ")) << Assumed;
    const int planned = Planned;
    for (int stop = 0; stop < planned; ++stop) {
        const std::vector<Text> answers = Answers(LoadStopped(8192, stop));
        for (size_t r = 0; r < answers.size(); ++r)
            ASSERT_TRUE(answers[r] == before[r] || answers[r] == after[r])
                << "stopped after " << stop << " of " << planned << " pages, slot " << r;
    }
}

// Without room for old and new side by side the load says so in its first
// line, and goes on to serve the new site.
TEST_F(StopSafeLoad, WithoutRoomTheLoadSaysAStopLeavesAMix)
{
    // Behind the old entries (4,287 bytes) 1,089 bytes are free; the grown
    // a.css needs 1,010 and d.txt 362.
    ASSERT_EQ(Old.size(), 4287u);
    EXPECT_EQ(Answers(LoadStopped(5376, -1)), Answers(New));
    EXPECT_TRUE(Assumed.ends_with(
        " differ; no room for a load that survives a stop: stopping midway leaves a mix"))
        << Assumed;
}

} // namespace
