#include "protocol/SendBatch.h"
#include "framework/TMemoryStream.h"
#include "support/Bytes.h"
#include "support/PageWrites.h"
#include "support/TFakeBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// What a front end would have shown, board by board.
class TRecordingObserver : public TBatchObserver {
public:
    struct TBoard {
        std::vector<Text> Said;
        int Planned = -1;
        int Pages = 0;
    };

    void Message(size_t board, const Text& text, bool error) override
    {
        std::lock_guard lock(FLock);
        Boards[board].Said.push_back((error ? "error " : "") + text);
    }
    void PagesPlanned(size_t board, int pages) override
    {
        std::lock_guard lock(FLock);
        Boards[board].Planned = pages;
    }
    void PageWritten(size_t board) override
    {
        std::lock_guard lock(FLock);
        ++Boards[board].Pages;
    }

    int PagesOf(size_t board)
    {
        std::lock_guard lock(FLock);
        return Boards[board].Pages;
    }

    std::map<size_t, TBoard> Boards;

private:
    std::mutex FLock;
};

constexpr unsigned char SizeByte = 2; // 512 bytes, 16 pages
constexpr size_t PageBytes = 35; // command, address, data

class SendBatch : public testing::Test {
protected:
    SendBatch()
    {
        Image.SetSize(100);
        for (int i = 0; i < 100; ++i)
            Image.Memory()[i] = static_cast<uint8_t>(1 + i);
    }

    TFakeBoard& AddBoard(TFakeBoard::TReply reply)
    {
        Boards.push_back(std::make_unique<TFakeBoard>(reply));
        Ports.push_back(Boards.back()->DevicePath());
        return *Boards.back();
    }
    std::vector<TBoardResult> Run(
        const TSendMode& mode, std::function<bool()> stop = [] { return false; })
    {
        return SendToBoards(Image, Ports, mode, Observer, stop);
    }
    // The board's EEPROM once the bytes of pages page writes have arrived.
    Text Eeprom(const TFakeBoard& board, size_t pages) const
    {
        EXPECT_TRUE(board.WaitForBytes(1 + pages * PageBytes, 10s));
        return EepromAfter(Text(512, '\xFF'), PageWrites(board.ReceivedBytes()));
    }

    TMemoryStream Image;
    std::vector<std::unique_ptr<TFakeBoard>> Boards;
    std::vector<Text> Ports;
    TRecordingObserver Observer;
};

// Boards that fail end their own download only, each with its own text, and
// the others are written whole.
TEST_F(SendBatch, FailingBoardsHoldBackNoOther)
{
    TFakeBoard& first = AddBoard(TFakeBoard::TReply::Size(SizeByte));
    AddBoard(TFakeBoard::TReply::None());
    TFakeBoard& dying = AddBoard(TFakeBoard::TReply::Size(SizeByte));
    dying.Vanish(1 + 3 * PageBytes);
    TFakeBoard& last = AddBoard(TFakeBoard::TReply::Size(SizeByte));

    const std::vector<TBoardResult> results = Run({});

    ASSERT_EQ(results.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(results[i].Port, Ports[i]);
    EXPECT_TRUE(results[0].Complete);
    EXPECT_EQ(results[0].Outcome, "Download complete");
    EXPECT_FALSE(results[1].Complete);
    EXPECT_EQ(results[1].Outcome, "Error: Unable to find QV on " + Ports[1]);
    EXPECT_FALSE(results[2].Complete);
    EXPECT_EQ(results[2].Outcome.rfind("Write error (Error: ", 0), 0u) << results[2].Outcome;
    // The explanation comes with the board's result, as a single send prints it.
    EXPECT_NE(results[2].Detail.find("stopped answering"), Text::npos) << results[2].Detail;
    EXPECT_TRUE(results[3].Complete);

    const Text whole = Downloaded(Bytes(Image), 512);
    EXPECT_EQ(Eeprom(first, 16), whole);
    EXPECT_EQ(Eeprom(last, 16), whole);
    EXPECT_EQ(Observer.Boards[0].Said,
        (std::vector<Text> { "Found QV with 512 byte EEPROM", "Download complete" }));
    EXPECT_EQ(Observer.Boards[0].Planned, 16);
    EXPECT_EQ(Observer.Boards[0].Pages, 16);
    EXPECT_EQ(Observer.Boards[1].Planned, -1);
    EXPECT_EQ(Observer.Boards[1].Said.back(), "error " + results[1].Outcome);
    EXPECT_LT(Observer.Boards[2].Pages, 16);
}

// Every board gets the same plan from the one old image.
TEST_F(SendBatch, EachBoardWritesThePlannedPages)
{
    TFakeBoard& a = AddBoard(TFakeBoard::TReply::Size(SizeByte));
    TFakeBoard& b = AddBoard(TFakeBoard::TReply::Size(SizeByte));
    TMemoryStream old;
    old.WriteBuffer(Image.Memory(), Image.Size());
    old.Memory()[70] = 0; // page 2 differs
    TSendMode mode;
    mode.Quick = true;
    mode.Since = &old;

    const std::vector<TBoardResult> results = Run(mode);

    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(results[i].Complete);
        EXPECT_EQ(results[i].Outcome, "Download complete: 1 page written, 15 skipped");
    }
    for (const TFakeBoard* board : { &a, &b }) {
        ASSERT_TRUE(board->WaitForBytes(1 + PageBytes, 10s));
        EXPECT_EQ(Addresses(PageWrites(board->ReceivedBytes())), std::vector<unsigned> { 64 });
    }
}

// A stop before the first page reaches every board, and none writes a page.
TEST_F(SendBatch, StopBeforeTheFirstPageWritesNothing)
{
    TFakeBoard& a = AddBoard(TFakeBoard::TReply::Size(SizeByte));
    TFakeBoard& b = AddBoard(TFakeBoard::TReply::Size(SizeByte));

    const std::vector<TBoardResult> results = Run({}, [] { return true; });

    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(results[i].Complete);
        EXPECT_EQ(results[i].Outcome, "Error: Download stopped after 0 of 16 pages");
        EXPECT_EQ(results[i].Detail, "Nothing was written: the board holds what it held before.");
    }
    for (const TFakeBoard* board : { &a, &b })
        EXPECT_EQ(board->ReceivedBytes(), std::vector<unsigned char> { 0x3F });
}

// A stop during a page ends the board after it; during the last page, the
// board is complete.
TEST_F(SendBatch, StopEndsABoardAfterItsPage)
{
    struct TCase {
        int StopAfter; // pages
        bool Complete;
        const char* Outcome;
    } const cases[] = {
        { 1, false, "Error: Download stopped after 1 of 16 pages" },
        { 16, true, "Download complete" },
    };
    for (const TCase& c : cases) {
        Boards.clear();
        Ports.clear();
        Observer.Boards.clear();
        TFakeBoard& board = AddBoard(TFakeBoard::TReply::Size(SizeByte));

        const std::vector<TBoardResult> results
            = Run({}, [&] { return Observer.PagesOf(0) >= c.StopAfter; });

        EXPECT_EQ(results[0].Complete, c.Complete) << c.StopAfter;
        EXPECT_EQ(results[0].Outcome, c.Outcome) << c.StopAfter;
        // A stopped board's line below says how to finish.
        EXPECT_EQ(results[0].Detail.rfind("The board now holds part of the new site", 0) == 0,
            !c.Complete)
            << results[0].Detail;
        const size_t pages = static_cast<size_t>(c.StopAfter);
        EXPECT_EQ(Eeprom(board, pages).substr(0, 32), Bytes(Image.Memory(), 32));
        EXPECT_EQ(PageWrites(board.ReceivedBytes()).size(), pages);
    }
}

} // namespace
