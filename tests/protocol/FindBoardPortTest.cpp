#include "protocol/FindBoardPort.h"
#include "framework/Exception.h"
#include "serial/TComm.h"
#include "support/ErrorOf.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <thread>

// "--port auto" over a fake system whose USB ports lead to fake boards.

namespace {

using TReply = TFakeBoard::TReply;

class TFindBoardPort : public testing::Test {
protected:
    void Link(const Text& name, const TFakeBoard& board)
    {
        Fake.LinkNode(name, board.DevicePath());
        FBoards.push_back(&board);
        FSeen.push_back(0);
    }
    Text Find()
    {
        TComm comm;
        comm.Roots = Fake.Roots();
        return ResolvePortName("auto", Fake.Roots(), comm, [this](int ms) { Pause(ms); });
    }
    // The exception's message and explanation.
    std::pair<Text, Text> Failure()
    {
        const Exception error = ErrorOf<Exception>([this] { Find(); });
        return { error.Message(), error.Detail() };
    }

    TFakePortTree Fake;

private:
    // The board's pause: until the probe has arrived and the answer, if the
    // board gives one, waits on the tool's side, so that a loaded machine
    // cannot make a board miss its turn.
    void Pause(int)
    {
        ++FProbes;
        WaitUntil([this] { return Received() >= FProbes; }, std::chrono::seconds(10));
        for (size_t i = 0; i < FBoards.size(); ++i) {
            const size_t received = FBoards[i]->ReceivedBytes().size();
            if (received == FSeen[i])
                continue;
            FSeen[i] = received;
            const size_t reply = FBoards[i]->Reply().Bytes.size();
            if (reply > 0) {
                EXPECT_TRUE(FBoards[i]->WaitForUnread(reply, std::chrono::seconds(10)));
            }
        }
    }
    size_t Received() const
    {
        size_t count = 0;
        for (const TFakeBoard* board : FBoards)
            count += board->ReceivedBytes().size();
        return count;
    }

    std::vector<const TFakeBoard*> FBoards;
    std::vector<size_t> FSeen; // bytes each board had received at the last pause
    size_t FProbes = 0;
};

TEST_F(TFindBoardPort, TakesTheOneFreeUsbPortWhereABoardAnswers)
{
    TFakeBoard silent(TReply::None()), board(TReply::Size(0x04)), held(TReply::Size(0x04));
    Link("ttyACM0", silent);
    Link("ttyUSB0", board);
    Fake.AddUsbPort("ttyUSB1", "1a86", "7523", "USB Serial");
    Link("ttyUSB1", held);
    Fake.AddHolder(4242, "minicom", held.DevicePath());

    EXPECT_EQ(Find(), Fake.Node("ttyUSB0"));
    EXPECT_TRUE(silent.WaitForBytes(1, std::chrono::seconds(5)));
    EXPECT_EQ(silent.ReceivedBytes(), std::vector<unsigned char> { 0x3F });
    EXPECT_EQ(board.ReceivedBytes(), std::vector<unsigned char> { 0x3F });
    EXPECT_TRUE(held.ReceivedBytes().empty()) << "a port in use was probed";
}

TEST_F(TFindBoardPort, NoAnswerListsWhatWasTriedAndWhatWasLeftAlone)
{
    TFakeBoard silent(TReply::None()), echo(TReply::Wrong(0x3F));
    Link("ttyACM0", silent);
    Link("ttyUSB0", echo);
    Fake.AddUsbPort("ttyUSB1", "1a86", "7523", "USB Serial"); // a plain file: no device
    const auto [message, detail] = Failure();
    EXPECT_EQ(message, "Error: Unable to find QV on any free USB serial port");
    EXPECT_EQ(detail,
        "Tried: " + Fake.Node("ttyACM0") + " (no answer), " + Fake.Node("ttyUSB0")
            + " (no answer), " + Fake.Node("ttyUSB1")
            + " (Invalid device handle, access denied (Error: -1)). Not tried: "
            + Fake.Node("ttyS0") + " (not USB).");
}

TEST_F(TFindBoardPort, BoardsOnSeveralPortsAreNamedNotGuessed)
{
    TFakeBoard first(TReply::Size(0x04)), second(TReply::Size(0x80));
    Link("ttyACM0", first);
    Link("ttyUSB0", second);
    const auto [message, detail] = Failure();
    EXPECT_EQ(message,
        "Error: QV answers on several ports: " + Fake.Node("ttyACM0") + ", "
            + Fake.Node("ttyUSB0"));
    EXPECT_EQ(detail,
        "Tried: " + Fake.Node("ttyACM0") + " (QV answered), " + Fake.Node("ttyUSB0")
            + " (QV answered). Not tried: " + Fake.Node("ttyS0")
            + " (not USB). Name one of them as the port.");
}

TEST_F(TFindBoardPort, AnyOtherNameIsTakenAsItIs)
{
    TComm comm;
    EXPECT_EQ(ResolvePortName("Com2", Fake.Roots(), comm, [](int) { FAIL(); }), "Com2");
    EXPECT_FALSE(comm.Opened());
}

} // namespace
