#include "load/RememberedLoad.h"

#include "framework/Exception.h"
#include "protocol/TDownloadFixture.h"
#include "support/ErrorOf.h"
#include "support/InChild.h"
#include "support/PageWrites.h"

#include <sys/stat.h>
#include <unistd.h>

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

// A record that can be neither marked nor removed (a records folder that
// takes no changes, as on a read-only file system) would outlive the load
// and be trusted by the next: no page is written, and the error says why.
TEST_F(RememberedLoad, NoPageWhenTheRecordCannotBeForgotten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder this user cannot change needs root to give it away";
    MakeImage(100);
    for (const Text& path : { Tree.Root(), Records.Folder(), Records.FileOf("board") })
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Records.Folder().c_str(), 0500), 0);

    const auto outcome = InChild([&] {
        if (!GiveUpRoot())
            return Text("cannot become another user");
        TLoadChoice choice;
        choice.SinceLast = true;
        TRememberedLoad load(Records, { "board", "Com2", "" }, choice);
        Port.Replies = "\x23\x01";
        const Exception error
            = ErrorOf<Exception>([&] { SendData(Host, Port, &Image, "Com2", "", load.Mode()); });
        // The board holds what the record says: nothing more to tell.
        return error.Message() + "\n" + error.Detail() + "\n"
            + std::to_string(PageWrites(Port.Wire()).size()) + " pages" + load.Finish(false);
    });
    EXPECT_EQ(outcome,
        "Error: No page written: this machine's record of Com2 cannot be forgotten\n"
        "Cause: cannot remove "
            + Records.FileOf("board") + ": Permission denied\n0 pages");
    ASSERT_EQ(::chmod(Records.Folder().c_str(), 0700), 0);
}

// A board known only by an adapter without a serial number may have been
// swapped for another: the line that says what the load goes by says so.
TEST_F(RememberedLoad, AnAdapterWithoutASerialNumberIsNotTrustedSilently)
{
    MakeImage(100);
    TLoadChoice choice;
    choice.SinceLast = true;
    TBoardIdentity unsure { "board", "Com2", "" };
    unsure.Sure = false;
    const Text line = TRememberedLoad(Records, unsure, choice).Assumption(Image);
    EXPECT_EQ(line.substr(line.find(" differ")),
        " differ (a board swapped on this adapter would not be noticed: it has no serial number)");
    const Text sure = TRememberedLoad(Records, { "board", "Com2", "" }, choice).Assumption(Image);
    EXPECT_EQ(sure.substr(sure.find(" differ")), " differ");
}

} // namespace
