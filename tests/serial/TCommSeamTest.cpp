#include "serial/ECommError.h"
#include "serial/TComm.h"
#include "support/CommErrorOf.h"
#include "support/TFakeBoard.h"
#include "support/TScriptedSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>

// What a pseudo-terminal cannot show, shown through the system-call seam: the
// real calls on a fake board's line, with one call or another made to fail,
// to stall or to report a queue that never drains.

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

class TCommSeam : public testing::Test {
protected:
    TCommSeam()
    {
        Comm.SetDeviceName(Board.DevicePath());
        Comm.WriteTimeout = 50ms;
        Comm.ReadTimeout = 50ms;
    }

    TFakeBoard Board;
    TScriptedSys Sys;
    TComm Comm { Sys };
};

TEST_F(TCommSeam, OpenHoldsDtrAndRtsOffWhereTheDeviceHasThem)
{
    struct TCase {
        int Error; // of TIOCMBIC; 0: the call as the terminal answers it
        bool Opens;
    } const cases[] = { { 0, true }, { ENOTTY, true }, { EINVAL, true }, { EIO, false } };
    for (const TCase& c : cases) {
        TScriptedSys sys;
        if (c.Error != 0)
            sys.Failures = { { "ioctl TIOCMBIC", 1, c.Error } };
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        if (c.Opens) {
            EXPECT_NO_THROW(comm.Open()) << c.Error;
        } else {
            EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Message(),
                "Error updating DataControlBlock (Error: 5) ");
        }
        EXPECT_EQ(comm.Opened(), c.Opens) << c.Error;
        EXPECT_TRUE(sys.Called("ioctl TIOCMBIC", TIOCM_DTR | TIOCM_RTS)) << c.Error;
    }
}

// Each step of Open that fails gives its own text and the system's number,
// undoes only the steps before it, in reverse, and leaves the port ready for
// the next try. A port that another program's lock turned away only closes:
// that program's queues, settings and exclusive use are not this port's.
TEST_F(TCommSeam, FailedOpenStepUndoesWhatWasTakenAndTellsWhich)
{
    using TNames = std::vector<Text>;
    const TNames unlock { "ioctl TIOCOUTQ", "tcflush", "ioctl TIOCNXCL", "flock", "close" };
    const TNames restore { "ioctl TIOCOUTQ", "tcflush", "tcsetattr", "ioctl TIOCNXCL", "flock",
        "close" };
    struct TCase {
        TScriptedSys::TFailure Failure;
        TCommFault Fault;
        TNames Undone; // the calls after the failing one
    } const cases[] = {
        { { "open", 1, ENOENT }, TCommFault::DeviceAccess, {} },
        { { "open", 1, EBUSY }, TCommFault::DeviceAccess, {} },
        { { "flock", 1, EWOULDBLOCK }, TCommFault::DeviceAccess, { "close" } },
        { { "ioctl TIOCEXCL", 1, EIO }, TCommFault::DeviceAccess,
            { "ioctl TIOCOUTQ", "tcflush", "flock", "close" } },
        { { "fstat", 1, EIO }, TCommFault::InvalidHandle, unlock },
        { { "tcgetattr", 1, ENOTTY }, TCommFault::CommTimeouts, unlock },
        { { "tcsetattr", 1, EIO }, TCommFault::CommTimeouts, restore },
        { { "tcsetattr", 2, EINVAL }, TCommFault::DataControlBlock, restore },
        { { "tcgetattr", 2, EIO }, TCommFault::DataControlBlock, restore },
        { { "ioctl TIOCMBIC", 1, EIO }, TCommFault::DataControlBlock, restore },
        { { "tcflush", 1, EIO }, TCommFault::Buffers, restore },
    };
    for (const TCase& c : cases) {
        const Text what = c.Failure.Name + " #" + std::to_string(c.Failure.Occurrence);
        TScriptedSys sys;
        sys.Failures = { c.Failure };
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        const ECommError error = CommErrorOf([&] { comm.Open(); });
        EXPECT_EQ(error.Fault(), c.Fault) << what;
        EXPECT_EQ(error.ErrorCode(), c.Failure.Error) << what;
        EXPECT_FALSE(comm.Opened()) << what;
        EXPECT_TRUE(sys.OpenDescriptors.empty()) << what;
        TNames last { c.Failure.Name };
        last.insert(last.end(), c.Undone.begin(), c.Undone.end());
        EXPECT_EQ(sys.NamesFrom(sys.Calls.size() - last.size()), last) << what;
        EXPECT_NO_THROW(comm.Open()) << what;
    }
}

// A driver that says yes to tcsetattr but keeps its own values.
TEST_F(TCommSeam, SettingsTheDriverDidNotTakeAreRefused)
{
    void (*const changes[])(termios&) = {
        [](termios& s) { cfsetospeed(&s, B9600); },
        [](termios& s) { s.c_cflag = (s.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7; },
        [](termios& s) { s.c_cflag |= PARENB; },
    };
    for (auto change : changes) {
        TScriptedSys sys;
        sys.AlterReadBack = change;
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Message(),
            "Error updating DataControlBlock (Error: -1) ");
        EXPECT_FALSE(comm.Opened());
        EXPECT_TRUE(sys.OpenDescriptors.empty());
    }
}

TEST_F(TCommSeam, WriteWaitsForTheQueueUntilItsTimeout)
{
    struct TCase {
        const char* What;
        std::vector<int> Queue;
        TScriptedSys::TWrites Writes;
        int Result;
    } const cases[] = {
        { "queue drains", { 64, 32, 1, 0 }, TScriptedSys::TWrites::Real, 32 },
        { "bytes taken one by one", {}, TScriptedSys::TWrites::OneByteEach, 32 },
        { "queue never drains", { 4096 }, TScriptedSys::TWrites::Real, -1 },
        { "driver takes nothing", {}, TScriptedSys::TWrites::Stalled, -1 },
        { "every write interrupted", {}, TScriptedSys::TWrites::Interrupted, -1 },
    };
    std::vector<unsigned char> page(32);
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<unsigned char>(0xE0 + i);
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        Sys.Queue = c.Queue;
        Sys.Writes = c.Writes;
        if (!Comm.Opened())
            Comm.Open();
        const auto started = TClock::now();
        EXPECT_EQ(Comm.Write(page.data(), 32), c.Result) << c.What;
        const auto took = TClock::now() - started;
        EXPECT_LT(took, 2s) << c.What;
        if (c.Result == -1) {
            EXPECT_GE(took, 40ms) << c.What;
        } else {
            sent += 32;
            ASSERT_TRUE(Board.WaitForBytes(sent, 2s)) << c.What;
            const auto received = Board.ReceivedBytes();
            EXPECT_TRUE(std::equal(page.begin(), page.end(), received.end() - 32)) << c.What;
        }
    }
}

TEST_F(TCommSeam, WriteThatCannotStartRaises)
{
    Sys.Failures = { { "write", 1, EIO } };
    Comm.Open();
    const unsigned char byte = 0x3F;
    EXPECT_EQ(CommErrorOf([&] { Comm.Write(&byte, 1); }).Message(), "Write error (Error: 5) ");
}

TEST_F(TCommSeam, ReadTakesWhatIsThereAndRaisesOnFailure)
{
    Comm.Open();
    ASSERT_TRUE(Board.Send({ 0x23 }));
    unsigned char byte = 0;
    const auto deadline = TClock::now() + 2s;
    Sys.ReadInterruptions = 2;
    int n = 0;
    while ((n = Comm.Read(&byte, 1)) == 0 && TClock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(byte, 0x23);

    Sys.ReadInterruptions = -1;
    EXPECT_EQ(Comm.Read(&byte, 1), -1); // retried until ReadTimeout, not for ever
    Sys.ReadInterruptions = 0;
    Sys.ReadError = EIO;
    EXPECT_EQ(CommErrorOf([&] { Comm.Read(&byte, 1); }).Message(), "Read error (Error: 5) ");
}

TEST_F(TCommSeam, CloseDropsOutputOnlyOfAStalledLineAndNeverFails)
{
    struct TCase {
        int Queued;
        int Flush;
    } const cases[] = { { 0, TCIFLUSH }, { 36, TCIOFLUSH } };
    for (const TCase& c : cases) {
        // A port and a board of their own each time: the failures count calls
        // from the first, and the exclusive mode the failed TIOCNXCL left on
        // the last board would turn away anyone but root.
        TFakeBoard board;
        TScriptedSys sys;
        TComm comm(sys);
        comm.SetDeviceName(board.DevicePath());
        comm.Open();
        sys.Queue = { c.Queued };
        sys.Failures = { { "tcflush", 2, EIO }, { "ioctl TIOCNXCL", 1, EIO }, { "flock", 2, EIO } };
        const std::size_t opened = sys.Calls.size();
        comm.Close();
        comm.Close();
        EXPECT_FALSE(comm.Opened());
        EXPECT_TRUE(sys.OpenDescriptors.empty());
        const std::size_t flush = sys.IndexOf("tcflush", opened);
        const std::size_t close = sys.IndexOf("close", opened);
        EXPECT_LT(flush, close);
        EXPECT_EQ(sys.Calls[flush].Arg, c.Flush) << c.Queued;
        EXPECT_TRUE(sys.Called("flock", LOCK_UN));
        EXPECT_EQ(sys.NamesFrom(opened),
            (std::vector<Text> {
                "ioctl TIOCOUTQ", "tcflush", "tcsetattr", "ioctl TIOCNXCL", "flock", "close" }));
    }
}

} // namespace
