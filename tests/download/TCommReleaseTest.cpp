#include "download/ECommError.h"
#include "download/SendData.h"
#include "download/TComm.h"
#include "framework/TMemoryStream.h"
#include "support/CommErrorOf.h"
#include "support/TFakeBoard.h"
#include "support/TFakeHost.h"
#include "support/TScriptedSys.h"

#include <gtest/gtest.h>

#include <sys/file.h>

// Close gives back what Open took of the device, and nothing else: the lock,
// exclusive use and the line's settings are another program's when its lock
// turned this port away.

namespace {

using namespace std::chrono_literals;
using TNames = std::vector<Text>;

TNames NamesFrom(const TScriptedSys& sys, std::size_t from)
{
    TNames names;
    for (std::size_t i = from; i < sys.Calls.size(); ++i)
        names.push_back(sys.Calls[i].Name);
    return names;
}

// An Open that fails at a step undoes the steps before it, in reverse.
TEST(TCommRelease, UndoesOnlyWhatOpenTook)
{
    struct TCase {
        TScriptedSys::TFailure Failure;
        TNames Undone; // the calls after the failing one
    } const cases[] = {
        { { "flock", 1, EWOULDBLOCK }, { "close" } },
        { { "ioctl TIOCEXCL", 1, EIO }, { "tcflush", "flock", "close" } },
        { { "tcgetattr", 1, EIO }, { "tcflush", "ioctl TIOCNXCL", "flock", "close" } },
        { { "tcsetattr", 1, EIO }, { "tcflush", "tcsetattr", "ioctl TIOCNXCL", "flock", "close" } },
        { { "tcflush", 1, EIO }, { "tcflush", "tcsetattr", "ioctl TIOCNXCL", "flock", "close" } },
    };
    TFakeBoard board;
    for (const TCase& c : cases) {
        const Text what = c.Failure.Name + " #" + std::to_string(c.Failure.Occurrence);
        TScriptedSys sys;
        sys.Failures = { c.Failure };
        TComm comm(sys);
        comm.SetDeviceName(board.DevicePath());
        CommErrorOf([&] { comm.Open(); });
        const std::size_t failed = sys.IndexOf(c.Failure.Name);
        EXPECT_EQ(NamesFrom(sys, failed + 1), c.Undone) << what;
        EXPECT_TRUE(sys.OpenDescriptors.empty()) << what;
    }

    // Opened in full: everything.
    TScriptedSys sys;
    TComm comm(sys);
    comm.SetDeviceName(board.DevicePath());
    comm.Open();
    const std::size_t opened = sys.Calls.size();
    comm.Close();
    EXPECT_EQ(NamesFrom(sys, opened),
        (TNames { "tcflush", "tcsetattr", "ioctl TIOCNXCL", "flock", "close" }));
    EXPECT_TRUE(sys.Called("flock", LOCK_UN));
}

// A mistyped name may open the user's own terminal: it is left as it was,
// whether the port was used or failed halfway through its set-up.
TEST(TCommRelease, LeavesTheLineAsItFoundIt)
{
    struct TCase {
        const char* What;
        std::vector<TScriptedSys::TFailure> Failures;
    } const cases[] = {
        { "opened and closed", {} },
        { "line settings not taken", { { "tcsetattr", 2, EINVAL } } },
        { "modem lines refused", { { "ioctl TIOCMBIC", 1, EIO } } },
        { "queues refused", { { "tcflush", 1, EIO } } },
    };
    for (const TCase& c : cases) {
        TFakeBoard board;
        const termios before = board.LineSettings();
        ASSERT_TRUE(before.c_lflag & ECHO); // or the check below proves nothing
        TScriptedSys sys;
        sys.Failures = c.Failures;
        TComm comm(sys);
        comm.SetDeviceName(board.DevicePath());
        try {
            comm.Open();
        } catch (const ECommError&) {
        }
        comm.Close();
        EXPECT_TRUE(SameLineSettings(board.LineSettings(), before)) << c.What;
    }
}

// A second download to the port while the first waits for the probe's reply:
// the second is turned away, and the first finds the board and completes.
TEST(TCommRelease, RefusedSecondSendLeavesTheFirstAlone)
{
    TFakeBoard board(TFakeBoard::TReply::Size(0x01));
    TMemoryStream image;
    image.SetSize(40);
    TFakeHost first;
    Text refusal;
    bool exclusiveAfter = false;
    size_t pages = 0;
    first.OnSleep = [&](int) {
        if (!refusal.empty()) {
            // After each page until the board has it: Close drops what it has not read.
            EXPECT_TRUE(board.WaitForBytes(1 + ++pages * 35, 10s));
            return;
        }
        // The reply is in: the second's clean-up would flush it away.
        ASSERT_TRUE(board.WaitForUnread(2, 10s));
        TFakeHost second;
        TComm secondPort;
        refusal = CommErrorOf([&] {
            SendData(second, secondPort, &image, board.DevicePath(), "");
        }).Message();
        exclusiveAfter = board.Exclusive();
    };
    TComm port;

    EXPECT_TRUE(SendData(first, port, &image, board.DevicePath(), ""));

    EXPECT_EQ(refusal, "Error accessing specified device (Error: 11) ");
    EXPECT_TRUE(exclusiveAfter);
    EXPECT_EQ(first.Boxes,
        (std::vector<TFakeHost::TBox> {
            { TFakeHost::TKind::Information, "Found QV with 256 byte EEPROM" },
            { TFakeHost::TKind::Information, "Download complete" } }));
    EXPECT_EQ(pages, 8u);
}

} // namespace
