#include "framework/TMemoryStream.h"
#include "protocol/SendData.h"
#include "serial/ECommError.h"
#include "serial/TComm.h"
#include "support/CommErrorOf.h"
#include "support/TFakeBoard.h"
#include "support/TFakeHost.h"
#include "support/TScriptedSys.h"

#include <gtest/gtest.h>

#include <unistd.h>

// Close gives the line back as Open found it, and a port turned away by
// another program's lock leaves that program's line alone.

namespace {

using namespace std::chrono_literals;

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
            // After each page until the board has it, so the count below is the board's.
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

    EXPECT_TRUE(SendData(first, port, &image, board.DevicePath(), "").Complete);

    // The port's exclusive mode turns the second open away (EBUSY); root
    // passes that, and then the first's lock turns it away (EAGAIN).
    EXPECT_EQ(refusal,
        ::geteuid() == 0 ? "Error accessing specified device (Error: 11) "
                         : "Error accessing specified device (Error: 16) ");
    EXPECT_TRUE(exclusiveAfter);
    EXPECT_EQ(first.Boxes,
        (std::vector<TFakeHost::TBox> {
            { TFakeHost::TKind::Information, "Found QV with 256 byte EEPROM" },
            { TFakeHost::TKind::Information, "Download complete" } }));
    EXPECT_EQ(pages, 8u);
}

} // namespace
