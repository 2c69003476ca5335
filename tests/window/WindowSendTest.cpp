#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "support/Bytes.h"
#include "support/InChild.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"
#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"
#include "support/TWorkingFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using K = TRecordedBoxes::TKind;
using TBox = TRecordedBoxes::TBox;

// A window with a built image of one small file, working in a scratch folder
// so that "Test.dat" lands there.
class WindowSend : public testing::Test {
protected:
    void SetUp() override
    {
        Form.SetPortRoots(FPorts.Roots());
        FWorking.emplace(FWork.Root());
        FSite.File("a.htm", "ab");
        Window.Type(TField::Root, FSite.Root());
        Window.Click(TControl::Button1);
        Window.Click(TControl::Button2);
        ASSERT_NE(Form.FileData, nullptr);
    }
    void TearDown() override { FWorking.reset(); }

    void Send(const TFakeBoard& board)
    {
        Window.Type(TField::Port, board.DevicePath());
        Window.Click(TControl::Button3);
    }

    Text SavedImage() const { return ReadFile(FWork.Path("Test.dat")); }
    Text Image() const { return Bytes(*Form.FileData); }

    TFixtureTree FWork, FSite;
    TFakePortTree FPorts;
    TRecordedWindow Window;
    TMainForm& Form = Window.Form;
    TRecordingView& View = Window.View;
    std::vector<TBox>& Boxes = View.Boxes;
    std::optional<TWorkingFolder> FWorking;
};

// No board answers: the box keeps its fixed text and says below it what to try.
TEST_F(WindowSend, NoBoardOnThePortSaysWhatToTry)
{
    TFakeBoard silent(TFakeBoard::TReply::None());
    Send(silent);
    const Text& port = silent.DevicePath();
    EXPECT_EQ(Boxes,
        (std::vector<TBox> { { K::Error, "Error: Unable to find QV on " + port,
            "Check that the board has power and its cable is plugged in, and that " + port
                + " is the board's port (\"tavo ports\" lists the serial ports; \"tavo send "
                  "--port auto\" finds a board on a free USB port)." } }));
}

} // namespace

TEST_F(WindowSend, WritesTheWholeEepromAndReportsIt)
{
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    Send(board);
    EXPECT_EQ(Boxes,
        (std::vector<TBox> { { K::Information, "Found QV with 1024 byte EEPROM" },
            { K::Information, "Download complete" } }));
    EXPECT_EQ(SavedImage(), Image());
    const auto bytes = board.ReceivedBytes();
    ASSERT_EQ(bytes.size(), 1u + 32 * 35);
    EXPECT_EQ(bytes[0], 0x3F);
    for (size_t page = 0; page < 32; ++page) {
        const size_t at = 1 + page * 35;
        EXPECT_EQ(bytes[at], 0x57);
        EXPECT_EQ(bytes[at + 1] * 256u + bytes[at + 2], page * 32);
        for (size_t i = 0; i < 32; ++i) {
            const size_t k = page * 32 + i;
            const unsigned char want
                = k < Image().size() ? static_cast<unsigned char>(Image()[k]) : 0;
            ASSERT_EQ(bytes[at + 3 + i], want) << "page " << page << " byte " << i;
        }
    }
    EXPECT_FALSE(Form.ComLink.Opened());
    EXPECT_EQ(View.Position, 0);
    EXPECT_EQ(View.ProgressMax, 32);
    EXPECT_TRUE(View.Enabled(TControl::Button2));
    // The hourglass while the download runs, the arrow for the boxes.
    EXPECT_EQ(View.Cursors.back(), TCursor::Normal);
}

// Find Files, Build Data and a second Send Data would change the list, the
// image or the port under the download: all three are off until it ends,
// the Port list stays.
TEST_F(WindowSend, ButtonsPressedDuringADownloadLeaveItAlone)
{
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    const auto* image = Form.FileData.get();
    const Text before = Image();
    std::vector<bool> enabledDuring;
    size_t listDuring = 0;
    size_t portChoicesDuring = 0;
    // Runs while the download pumps messages between pages.
    View.OnProcessMessages = [&] {
        if (View.Pumps != 3)
            return;
        for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 })
            enabledDuring.push_back(View.Enabled(button));
        Window.Click(TControl::Button2);
        Window.Click(TControl::Button3);
        FSite.File("b.htm", "x");
        Window.Click(TControl::Button1);
        listDuring = Form.FileList->size();
        Form.PortListOpens();
        portChoicesDuring = View.PortNames().size();
    };
    Send(board);

    EXPECT_EQ(enabledDuring, (std::vector<bool> { false, false, false }));
    EXPECT_EQ(listDuring, 1u);
    EXPECT_GE(portChoicesDuring, 4u);
    EXPECT_EQ(Form.FileData.get(), image);
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(Boxes,
        (std::vector<TBox> { { K::Information, "Found QV with 1024 byte EEPROM" },
            { K::Information, "Download complete" } }));
    EXPECT_EQ(board.ReceivedBytes().size(), 1u + 32 * 35);
    EXPECT_FALSE(Form.ComLink.Opened());
    for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 })
        EXPECT_TRUE(View.Enabled(button));
}

// Every ending gives the buttons back: no board, a board that vanishes, a
// port that is not there, a stop.
TEST_F(WindowSend, EveryEndingEnablesTheButtonsAgain)
{
    const auto allEnabled = [&] {
        return View.Enabled(TControl::Button1) && View.Enabled(TControl::Button2)
            && View.Enabled(TControl::Button3);
    };
    {
        TFakeBoard silent(TFakeBoard::TReply::None());
        Send(silent);
        EXPECT_TRUE(allEnabled()) << "no board";
    }
    {
        TFakeBoard board(TFakeBoard::TReply::Size(0x04));
        board.Vanish(1 + 3 * 35);
        Send(board);
        EXPECT_TRUE(allEnabled()) << "vanished";
    }
    Window.Type(TField::Port, "ttyNoSuchPort");
    Window.Click(TControl::Button3);
    EXPECT_TRUE(allEnabled()) << "no port";
    {
        TFakeBoard board(TFakeBoard::TReply::Size(0x04));
        View.OnProcessMessages = [&] { View.Terminating = View.Pumps == 2; };
        Send(board);
        EXPECT_TRUE(allEnabled()) << "stopped";
    }
}

TEST_F(WindowSend, ClosingTheWindowEndsTheDownloadAfterThePage)
{
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    View.OnProcessMessages = [&] { View.Terminating = View.Pumps == 3; };
    Send(board);

    EXPECT_TRUE(Form.Terminated());
    EXPECT_EQ(Boxes, (std::vector<TBox> { { K::Information, "Found QV with 1024 byte EEPROM" } }));
    const size_t sent = board.ReceivedBytes().size();
    EXPECT_GT(sent, 1u);
    EXPECT_LT(sent, 1u + 32 * 35);
    EXPECT_EQ((sent - 1) % 35, 0u) << "a page was cut short";
    EXPECT_FALSE(Form.ComLink.Opened());
    EXPECT_EQ(View.Position, 0);
}

// Closed while "Found QV" is shown, before any page: the board's old site
// stays whole, and the window ends as silently as after a page.
TEST_F(WindowSend, ClosingTheWindowBeforeTheFirstPageWritesNone)
{
    // As from the box's own event loop.
    View.OnShowBox = [&](const TBox&) { Form.CloseRequested(); };
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    Send(board);

    EXPECT_TRUE(Form.Terminated());
    EXPECT_EQ(Boxes, (std::vector<TBox> { { K::Information, "Found QV with 1024 byte EEPROM" } }));
    EXPECT_EQ(board.ReceivedBytes(), std::vector<unsigned char> { 0x3F });
    EXPECT_FALSE(Form.ComLink.Opened());
    EXPECT_EQ(View.Position, 0);
}

TEST_F(WindowSend, AVanishedBoardOrAWrongNameFailsAndTheNextSendWorks)
{
    {
        TFakeBoard board(TFakeBoard::TReply::Size(0x04));
        board.Vanish(1 + 5 * 35);
        Send(board);
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_EQ(Boxes[1].Kind, K::StandardError);
        EXPECT_EQ(Boxes[1].Message.rfind("Write error (Error: ", 0), 0u) << Boxes[1].Message;
        EXPECT_EQ(Boxes[1].Detail,
            board.DevicePath()
                + " stopped answering: the device was unplugged or its driver failed. Plug it in "
                  "again, then retry.");
        EXPECT_FALSE(Form.ComLink.Opened());
        EXPECT_EQ(View.Position, 0);
        EXPECT_TRUE(View.Enabled(TControl::Button2));
    }
    Boxes.clear();
    Window.Type(TField::Port, "ttyNoSuchPort");
    Window.Click(TControl::Button3);
    EXPECT_EQ(Boxes,
        (std::vector<TBox> { { K::StandardError, "Error accessing specified device (Error: 2) ",
            "Port \"ttyNoSuchPort\" is /dev/ttyNoSuchPort, which does not exist. Serial "
            "ports here: "
                + FPorts.Listed() + "." } }));

    Boxes.clear();
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    Send(board);
    EXPECT_EQ(Boxes,
        (std::vector<TBox> { { K::Information, "Found QV with 1024 byte EEPROM" },
            { K::Information, "Download complete" } }));
}

// Started in a folder it may not write, as an unpacked program's own folder
// is: the box names that folder whole, rather than ".", and what to do. Root
// writes everywhere, so the click runs in a child that has given up root.
TEST_F(WindowSend, AnUnwritableWorkingFolderIsNamedWithWhatToDo)
{
    ASSERT_EQ(::chmod(FWork.Root().c_str(), 0555), 0);
    const std::optional<Text> got = InChild([&]() -> Text {
        if (!GiveUpRoot())
            return "cannot give up root";
        Window.Type(TField::Port, "ttyNoSuchPort");
        Window.Click(TControl::Button3);
        if (Boxes.size() != 1)
            return "boxes: " + std::to_string(Boxes.size());
        const bool enabled = View.Enabled(TControl::Button1) && View.Enabled(TControl::Button3);
        return Boxes[0].Message + "|" + Boxes[0].Detail + (enabled ? "" : "|disabled");
    });
    EXPECT_EQ(got.value_or("child failed"),
        "Cannot create file Test.dat.|" + FWork.Root()
            + " is not writable: start Tavo Send from the applications menu, or from a folder you "
              "can write");
    ::chmod(FWork.Root().c_str(), 0700);
}

// The window keeps no record of its own, but a board it loads is one whose
// record no later fast load may trust: it is forgotten, and none is made.
TEST_F(WindowSend, ForgetsTheRecordOfTheBoardItLoads)
{
    TFakeBoard board(TFakeBoard::TReply::Size(0x04));
    TBoardRecords records;
    TBoardRecord held;
    held.Id = BoardIdentityOf(board.DevicePath(), FPorts.Roots()).Id;
    held.EepromSize = 1024;
    held.Complete = true;
    held.Known.assign(32, true);
    held.Bytes.assign(1024, 0xAA);
    records.Save(held);
    ASSERT_TRUE(records.Find(held.Id));

    Send(board);
    EXPECT_EQ(Boxes.back(), (TBox { K::Information, "Download complete" }));
    EXPECT_FALSE(records.Find(held.Id));
    EXPECT_TRUE(records.List().empty());
}
