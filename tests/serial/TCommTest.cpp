#include "serial/TComm.h"
#include "serial/ECommError.h"
#include "support/CommErrorOf.h"
#include "support/InChild.h"
#include "support/TFakeBoard.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <dirent.h>
#include <numeric>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using TBytes = std::vector<unsigned char>;

TBytes AllByteValues()
{
    TBytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// What the port has received, gathered until count bytes or the timeout.
TBytes ReadFor(TComm& comm, std::size_t count, std::chrono::milliseconds timeout)
{
    TBytes bytes;
    const auto deadline = TClock::now() + timeout;
    unsigned char buffer[64];
    while (bytes.size() < count && TClock::now() < deadline) {
        const int n
            = comm.Read(buffer, static_cast<int>(std::min(sizeof buffer, count - bytes.size())));
        if (n > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        else
            std::this_thread::sleep_for(1ms);
    }
    return bytes;
}

int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

class TCommOnBoard : public testing::Test {
protected:
    TCommOnBoard() { Comm.SetDeviceName(Board.DevicePath()); }

    TFakeBoard Board;
    TComm Comm;
};

TEST_F(TCommOnBoard, AllByteValuesPassBothWaysUntouched)
{
    Comm.Open();
    const TBytes all = AllByteValues();
    EXPECT_EQ(Comm.Write(all.data(), 256), 256);
    ASSERT_TRUE(Board.WaitForBytes(256, 2s));
    EXPECT_EQ(Board.ReceivedBytes(), all);

    ASSERT_TRUE(Board.Send(all));
    EXPECT_EQ(ReadFor(Comm, 256, 2s), all);
    unsigned char more = 0;
    EXPECT_EQ(Comm.Read(&more, 1), 0); // nothing there: at once, no wait
    EXPECT_EQ(Board.ReceivedBytes().size(), 256u); // no echo of the board's bytes
}

TEST_F(TCommOnBoard, OpenSetsTheLine)
{
    const termios before = Board.LineSettings();
    ASSERT_NE(cfgetospeed(&before), speed_t(B57600)); // or the check below proves nothing
    ASSERT_TRUE(before.c_lflag & ICANON);

    Comm.Open();
    const termios line = Board.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B57600));
    EXPECT_EQ(cfgetispeed(&line), speed_t(B57600));
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(line.c_cflag & (CRTSCTS | CSTOPB), 0u);
    EXPECT_EQ(line.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);
}

// The board answers each probe between commands, as it was told to, and never
// a 0x3F inside a page.
TEST(TFakeBoardReplies, AnswerTheProbeAsTold)
{
    struct TCase {
        TFakeBoard::TReply Reply;
        TBytes Expected;
    } const cases[] = {
        { TFakeBoard::TReply::None(), {} },
        { TFakeBoard::TReply::Wrong(0x3F), { 0x3F } },
        { TFakeBoard::TReply::PresenceOnly(), { 0x23 } },
        { TFakeBoard::TReply::Size(0x01), { 0x23, 0x01 } },
    };
    for (const TCase& c : cases) {
        TFakeBoard board(c.Reply);
        TComm comm;
        comm.SetDeviceName(board.DevicePath());
        comm.Open();
        TBytes page(35, 0x3F);
        page[0] = 0x57;
        const TBytes probe { 0x3F };
        comm.Write(page.data(), 35);
        comm.Write(probe.data(), 1);
        ASSERT_TRUE(board.WaitForBytes(36, 2s));
        const std::size_t wanted = c.Expected.size() + 1; // one more shows there is no more
        EXPECT_EQ(ReadFor(comm, wanted, 50ms), c.Expected); // replies are queued by now
    }
}

TEST(TCommOpen, FailsWithTheRightTextAndNumber)
{
    TFixtureTree tree;
    struct TCase {
        Text Name;
        TCommFault Fault;
        int Code;
    } const cases[] = {
        { "NoSuchPortOfTavo", TCommFault::DeviceAccess, ENOENT },
        { tree.Dir("folder"), TCommFault::DeviceAccess, EISDIR },
        { tree.File("plain.txt", "x"), TCommFault::InvalidHandle, -1 },
        { "/dev/null", TCommFault::CommTimeouts, ENOTTY }, // a device, but no terminal
    };
    for (const TCase& c : cases) {
        const int descriptors = OpenDescriptors();
        TComm comm;
        comm.SetDeviceName(c.Name);
        const ECommError error = CommErrorOf([&] { comm.Open(); });
        EXPECT_EQ(
            error.Message(), CommFaultText(c.Fault) + (" (Error: " + std::to_string(c.Code) + ") "))
            << c.Name;
        EXPECT_EQ(error.ErrorCode(), c.Code) << c.Name;
        EXPECT_FALSE(comm.Opened()) << c.Name;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.Name;
    }
}

TEST_F(TCommOnBoard, OpenWhileOpenIsRefusedAndTheLineGoesOn)
{
    Comm.Open();
    const ECommError error = CommErrorOf([&] { Comm.Open(); });
    EXPECT_EQ(error.Message(), "Port already assigned (open) (Error: -1) ");
    ASSERT_TRUE(Comm.Opened());
    const unsigned char byte = 0x3F;
    EXPECT_EQ(Comm.Write(&byte, 1), 1);
    EXPECT_TRUE(Board.WaitForBytes(1, 2s));
}

bool RefusedAsHeld(const ECommError& error)
{
    return error.Fault() == TCommFault::DeviceAccess
        && (error.ErrorCode() == EWOULDBLOCK || error.ErrorCode() == EBUSY);
}

// Another program opening the port: "opened", "held" when refused as held,
// else the error it met.
Text OpenInAnotherProcess(const Text& path)
{
    return InChild([&]() -> Text {
        try {
            TComm other;
            other.SetDeviceName(path);
            other.Open();
            return "opened";
        } catch (const ECommError& error) {
            return RefusedAsHeld(error) ? "held" : error.Message();
        }
    }).value_or("child failed");
}

TEST_F(TCommOnBoard, ExclusiveWhileOpenFreeAfterClose)
{
    Comm.Open();
    TComm second;
    second.SetDeviceName(Board.DevicePath());
    EXPECT_TRUE(RefusedAsHeld(CommErrorOf([&] { second.Open(); })));
    EXPECT_FALSE(second.Opened());
    EXPECT_EQ(OpenInAnotherProcess(Board.DevicePath()), "held");

    Comm.Close();
    EXPECT_EQ(OpenInAnotherProcess(Board.DevicePath()), "opened");
    {
        TComm third;
        third.SetDeviceName(Board.DevicePath());
        third.Open();
        EXPECT_TRUE(RefusedAsHeld(CommErrorOf([&] { Comm.Open(); })));
    } // the destructor closes
    Comm.Open();
    EXPECT_TRUE(Comm.Opened());
}

TEST_F(TCommOnBoard, DeviceNameChangesOnlyWhileClosed)
{
    const Text path = Board.DevicePath();
    Comm.Open();
    EXPECT_NO_THROW(Comm.SetDeviceName(path));
    for (const Text& other : { Text("Com1"), path + "x", Text("/DEV/") + path.substr(5) }) {
        const ECommError error = CommErrorOf([&] { Comm.SetDeviceName(other); });
        EXPECT_EQ(error.Message(), "Port already assigned (open) (Error: -1) ") << other;
        EXPECT_EQ(Comm.DeviceName(), path);
    }
    Comm.Close();
    Comm.SetDeviceName("Com1");
    EXPECT_EQ(Comm.DeviceName(), "Com1");
}

TEST_F(TCommOnBoard, VanishedBoardIsAWriteError)
{
    Comm.Open();
    Board.Vanish(3);
    const unsigned char bytes[] = { 0x57, 0x00, 0x20, 0x01 };
    try {
        EXPECT_EQ(Comm.Write(bytes, 3), 3);
    } catch (const ECommError&) {
        // also right: the board may go while the write waits for its queue
    }
    ASSERT_TRUE(Board.WaitForBytes(3, 2s));

    const ECommError error = CommErrorOf([&] { Comm.Write(bytes + 3, 1); });
    EXPECT_EQ(error.Message(), "Write error (Error: 5) ");
    EXPECT_EQ(Board.ReceivedBytes().size(), 3u);
    Comm.Close();
    EXPECT_FALSE(Comm.Opened());
}

// A line that takes no more: Write gives up after its timeout with -1, and
// Close does not wait for the bytes it could not send.
TEST(TCommStall, WriteTimesOutAndCloseIsQuick)
{
    struct TCase {
        const char* What;
        void (TFakeBoard::*Stop)(std::size_t);
        int Block;
    } const cases[] = {
        { "board stops reading", &TFakeBoard::StopReading, 4096 },
        { "line held", &TFakeBoard::HoldLine, 1 },
    };
    for (const TCase& c : cases) {
        TFakeBoard board;
        TComm comm;
        comm.SetDeviceName(board.DevicePath());
        comm.WriteTimeout = 50ms;
        comm.Open();
        (board.*c.Stop)(0);

        const TBytes block(static_cast<size_t>(c.Block), 0x55);
        int result = 0;
        auto started = TClock::now();
        for (int i = 0; i < 256 && result != -1; ++i) { // far beyond any terminal's buffer
            started = TClock::now();
            result = comm.Write(block.data(), c.Block);
        }
        const auto waited = TClock::now() - started;
        EXPECT_EQ(result, -1) << c.What;
        EXPECT_GE(waited, 40ms) << c.What;
        EXPECT_LT(waited, 2s) << c.What;

        started = TClock::now();
        comm.Close();
        comm.Close();
        EXPECT_LT(TClock::now() - started, 2s) << c.What;
        EXPECT_FALSE(comm.Opened()) << c.What;
    }
}

TEST_F(TCommOnBoard, ClosedPortRefusesReadAndWrite)
{
    Comm.Open();
    Comm.Close();
    Comm.Close();
    unsigned char byte = 0;
    EXPECT_EQ(CommErrorOf([&] { Comm.Write(&byte, 1); }).Message(), "Write error (Error: 9) ");
    EXPECT_EQ(CommErrorOf([&] { Comm.Read(&byte, 1); }).Message(), "Read error (Error: 9) ");
}

} // namespace
