#include "load/RememberedLoad.h"

#include "protocol/TDownloadFixture.h"
#include "support/PageWrites.h"

namespace {

class RememberedLoad : public TDownloadFixture {
protected:
    RememberedLoad()
    {
        // What this machine last wrote, though another writer has changed the board since.
        TBoardRecord stale;
        stale.Id = "board";
        stale.Port = "Com2";
        stale.EepromSize = 256;
        stale.Complete = true;
        stale.VerifyUrl = "http://qv.local/";
        stale.Known.assign(8, true);
        stale.Bytes.assign(256, 0xAA);
        Records.Save(stale);
    }

    TBoardRecord Load(const TLoadChoice& choice)
    {
        TRememberedLoad load(Records, { "board", "Com2", "" }, choice);
        Port.Replies = "\x23\x01"; // 256 bytes, 8 pages
        EXPECT_TRUE(SendData(Host, Port, &Image, "Com2", "", load.Mode()).Complete);
        EXPECT_EQ(load.Finish(true), "");
        return Records.Find("board").value();
    }

    TBoardRecords Records { Tree.Path("boards") };
};

// With --since OLD the pages left alone hold what OLD says, not what the
// record said before: OLD's pages and one of zeros are known, the rest not.
TEST_F(RememberedLoad, SinceAFileRecordsWhatTheFileSaysTheBoardHolds)
{
    MakeImage(100);
    TMemoryStream old;
    old.WriteBuffer(Image.Memory(), Image.Size());
    old.Memory()[40] ^= 0xFF;
    TLoadChoice choice;
    choice.SinceFile = &old;

    const TBoardRecord record = Load(choice);

    EXPECT_EQ(Addresses(PageWrites(Port.Wire())), std::vector<unsigned> { 32 });
    EXPECT_EQ(
        record.Known, (std::vector<bool> { true, true, true, true, true, false, false, false }));
    EXPECT_EQ(Bytes(record.Bytes.data(), 160), ImageBytes(0, 100) + Text(60, '\0'));
    EXPECT_EQ(Bytes(record.Bytes.data() + 160, 96), Text(96, '\0'));
}

// The board's web address outlives loads that name none, and a new one replaces it.
TEST_F(RememberedLoad, KeepsTheBoardsAddressUntilANewOneIsGiven)
{
    MakeImage(40);
    EXPECT_EQ(Load({}).VerifyUrl, "http://qv.local/");
    TLoadChoice choice;
    choice.VerifyUrl = "http://10.0.0.7:8080/";
    EXPECT_EQ(Load(choice).VerifyUrl, "http://10.0.0.7:8080/");
    EXPECT_EQ(Load({}).VerifyUrl, "http://10.0.0.7:8080/");
}

} // namespace
