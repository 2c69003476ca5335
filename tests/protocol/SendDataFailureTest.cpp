#include "protocol/TDownloadFixture.h"

#include "framework/Exception.h"
#include "serial/ECommError.h"
#include "support/ErrorOf.h"
#include "support/InChild.h"

#include <cerrno>
#include <filesystem>

namespace {

using TKind = TFakeHost::TKind;
using TBoxes = std::vector<TFakeHost::TBox>;

using SendDataFailure = TDownloadFixture;

TEST_F(SendDataFailure, NoImage)
{
    EXPECT_FALSE(SendData(Host, Port, nullptr, "Com2").Complete);

    EXPECT_EQ(Host.Log, std::vector<Text> { "error Error: Must build file data" });
    EXPECT_FALSE(Exists("Test.dat"));
}

TEST_F(SendDataFailure, OpenRefusedThenCorrected)
{
    MakeImage(10);
    Port.OpenError = ENOENT;

    EXPECT_EQ(ErrorOf<ECommError>([&] { Send("Com9"); }).Message(),
        "Error accessing specified device (Error: 2) ");

    EXPECT_TRUE(Exists("Test.dat"));
    EXPECT_EQ(Host.Log, (std::vector<Text> { "name Com9", "open" }));

    Port.OpenError = 0;
    Port.Replies = "\x23\x01";
    Send("Com2");
    EXPECT_EQ(Host.Boxes.back().Text, "Download complete");
    EXPECT_FALSE(Port.Opened());
}

// A disk that fills while "Test.dat" is saved: the last one saved stays whole,
// nothing else is left, and the port is never opened.
TEST_F(SendDataFailure, ASaveFailingPartwayKeepsTheOldTestDat)
{
    MakeImage(10000);
    Tree.File("Test.dat", "the image sent before");
    const Text outcome = WithFileSizeLimit(4096, [&] {
        try {
            Send("Com2");
        } catch (const EWriteError& e) {
            return e.Message() + " / " + e.Detail() + (Host.Log.empty() ? "" : " (port used)");
        }
        return Text("sent");
    });

    EXPECT_EQ(outcome,
        "Stream write error / Could not write Test.dat: File too large. The file that was there "
        "is unchanged.");
    EXPECT_EQ(ReadFile("Test.dat"), "the image sent before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

struct TNotFoundCase {
    const char* Name;
    Text Replies;
    int EmptyRead;
    Text PortName;
};

void PrintTo(const TNotFoundCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TNotFoundCase NotFoundCases[] = {
    { "NoAnswer", "", 0, "Com2" },
    { "WaitRanOut", "", -1, "Com2" },
    { "EchoOfProbe", "\x3F\x23\x01", 0, "Com2" },
    { "WrongFirstByte", "\x24\x01", 0, "/dev/ttyUSB0" },
    { "ZeroFirstByte", Text("\x00\x23", 2), 0, "com1" },
};

class SendDataNotFound : public TDownloadFixture,
                         public testing::WithParamInterface<TNotFoundCase> { };

TEST_P(SendDataNotFound, ClosesWithoutWritingPages)
{
    const TNotFoundCase& c = GetParam();
    MakeImage(10);
    Port.Replies = c.Replies;
    Port.EmptyRead = c.EmptyRead;

    EXPECT_FALSE(Send(c.PortName));

    // The fixed text, and below it what to try.
    EXPECT_EQ(Host.Boxes,
        (TBoxes { { TKind::Error, "Error: Unable to find QV on " + c.PortName,
            "Check that the board has power and its cable is plugged in, and that " + c.PortName
                + " is the board's port (\"tavo ports\" lists the serial ports; \"tavo send "
                  "--port auto\" finds a board on a free USB port)." } }));
    EXPECT_EQ(Port.Writes, std::vector<Text> { "\x3F" });
    EXPECT_EQ(Host.Sleeps, std::vector<int> { 100 });
    EXPECT_TRUE(Exists("Test.dat"));
    EXPECT_FALSE(Port.Opened());
    EXPECT_LT(Find("error Error: Unable to find QV on " + c.PortName), Find("close"));
    // The cursor and the bar stay as they were.
    EXPECT_EQ(Count("hourglass") + Count("default cursor") + Count("position 0"), 0u);
    EXPECT_TRUE(Host.BuildEnabled);
}

INSTANTIATE_TEST_SUITE_P(Replies, SendDataNotFound, testing::ValuesIn(NotFoundCases),
    [](const testing::TestParamInfo<TNotFoundCase>& test) { return test.param.Name; });

struct TTooLargeCase {
    Text Replies;
    int ImageSize;
    Text Message;
};

void PrintTo(const TTooLargeCase& c, std::ostream* os)
{
    *os << c.ImageSize << " bytes";
}

const TTooLargeCase TooLargeCases[] = {
    { "\x23\x01", 257, "Error: File data of 257 bytes does not fit a 256 byte EEPROM" },
    { "\x23", 1, "Error: File data of 1 bytes does not fit a 0 byte EEPROM" },
    { Text("\x23\x00", 2), 512, "Error: File data of 512 bytes does not fit a 0 byte EEPROM" },
    { "\x23\x80", 32769, "Error: File data of 32769 bytes does not fit a 32768 byte EEPROM" },
};

class SendDataTooLarge : public TDownloadFixture,
                         public testing::WithParamInterface<TTooLargeCase> { };

TEST_P(SendDataTooLarge, RefusedBeforeAnyPage)
{
    const TTooLargeCase& c = GetParam();
    MakeImage(c.ImageSize);
    Port.Replies = c.Replies;

    EXPECT_FALSE(Send());

    ASSERT_EQ(Host.Boxes.size(), 2u);
    EXPECT_EQ(Host.Boxes[1], (TFakeHost::TBox { TKind::Error, c.Message }));
    EXPECT_EQ(Port.Writes.size(), 1u);
    EXPECT_FALSE(Port.Opened());
    EXPECT_EQ(Count("hourglass") + Count("step"), 0u);
    EXPECT_EQ(Host.Max, 100);
    EXPECT_TRUE(Host.BuildEnabled);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SendDataTooLarge, testing::ValuesIn(TooLargeCases));

// A write that raises, or that returns less than its count, ends the download
// with the port closed, the default cursor and the bar at 0.
struct TWriteFailureCase {
    const char* Name;
    int Write; // number of the failing write, from 0: the probe is 0, page k is 1+4k..4+4k
    bool Raises; // else it returns Result
    int Result;
};

void PrintTo(const TWriteFailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TWriteFailureCase WriteFailureCases[] = {
    { "ProbeRaises", 0, true, 0 },
    { "ProbeTimesOut", 0, false, -1 },
    { "FirstCommandTimesOut", 1, false, -1 },
    { "AddressWritesNothing", 7, false, 0 },
    { "PageDataCutShort", 4 + 4 * 3, false, 31 },
    { "PageDataRaises", 4 + 4 * 3, true, 0 },
    { "LastPageTimesOut", 4 + 4 * 7, false, -1 },
};

class SendDataWriteFailure : public TDownloadFixture,
                             public testing::WithParamInterface<TWriteFailureCase> { };

TEST_P(SendDataWriteFailure, EndsTheDownload)
{
    const TWriteFailureCase& c = GetParam();
    MakeImage(100);
    Port.Replies = "\x23\x01";
    if (c.Raises)
        Port.ThrowAtWrite = c.Write;
    else
        Port.WriteResults[c.Write] = c.Result;

    if (c.Raises) {
        EXPECT_EQ(ErrorOf<ECommError>([&] { Send(); }).Message(), "Write error (Error: 5) ");
    } else {
        EXPECT_FALSE(Send());
        ASSERT_FALSE(Host.Boxes.empty());
        EXPECT_EQ(Host.Boxes.back(),
            (TFakeHost::TBox { TKind::Error, "Error: Timeout writing to QV on Com2" }));
        // The box comes after the port is closed and the window is tidied.
        const size_t box = Find("error Error: Timeout writing to QV on Com2");
        EXPECT_LT(Find("close"), box);
        EXPECT_LT(Find("build on"), box);
        EXPECT_EQ(Host.Log.back(), "error Error: Timeout writing to QV on Com2");
    }

    EXPECT_EQ(Port.Writes.size(), static_cast<size_t>(c.Write + 1));
    EXPECT_FALSE(Port.Opened());
    EXPECT_EQ(Port.Closes, 1);
    EXPECT_FALSE(Host.Hourglass);
    EXPECT_EQ(Host.Position, 0);
    EXPECT_TRUE(Host.BuildEnabled);
    EXPECT_EQ(Count("information Download complete"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Writes, SendDataWriteFailure, testing::ValuesIn(WriteFailureCases),
    [](const testing::TestParamInfo<TWriteFailureCase>& test) { return test.param.Name; });

// The window closed while page k was being written: that page ends with its
// pause, then nothing more goes out.
class SendDataClosed : public TDownloadFixture, public testing::WithParamInterface<int> { };

TEST_P(SendDataClosed, StopsAfterCurrentPage)
{
    const int k = GetParam();
    MakeImage(100);
    Port.Replies = "\x23\x01";
    Host.OnProcessMessages = [&] {
        if (Host.Pumps == k + 1)
            Host.IsTerminated = true;
    };

    // Stopped on the last page, the EEPROM was written all the same.
    EXPECT_EQ(Send(), k == 7);

    EXPECT_EQ(Port.Writes.size(), 1u + 4u * (static_cast<size_t>(k) + 1));
    EXPECT_EQ(Host.Sleeps.size(), 1u + (static_cast<size_t>(k) + 1));
    EXPECT_EQ(Host.Sleeps.back(), 20);
    EXPECT_EQ(Host.Boxes, (TBoxes { { TKind::Information, "Found QV with 256 byte EEPROM" } }));
    const std::vector<Text> tail
        = { "pump", "position 8", "default cursor", "position 0", "close", "build on" };
    EXPECT_EQ(std::vector<Text>(
                  Host.Log.end() - static_cast<std::ptrdiff_t>(tail.size()), Host.Log.end()),
        tail);
    EXPECT_FALSE(Port.Opened());
}

INSTANTIATE_TEST_SUITE_P(Pages, SendDataClosed, testing::Values(0, 3, 7));

// "Send Data" again while the first download pumps messages: it saves the
// image, the open port turns it away, and the first download goes on untouched.
class SendDataAgain : public TDownloadFixture, public testing::WithParamInterface<const char*> { };

TEST_P(SendDataAgain, RefusedWhileTheFirstRunsOn)
{
    MakeImage(300);
    Port.Replies = "\x23\x02";
    Text refusal;
    Host.OnProcessMessages = [&] {
        if (Host.Pumps != 4)
            return;
        Tree.Remove("Test.dat");
        const size_t logSize = Host.Log.size();
        try {
            SendData(Host, Port, &Image, GetParam());
        } catch (const ECommError& e) {
            refusal = e.Message();
        }
        EXPECT_EQ(ReadFile("Test.dat"), ImageBytes(0, 300));
        EXPECT_EQ(Image.Position(), 4 * 32);
        EXPECT_TRUE(Port.Opened());
        EXPECT_EQ(Port.Closes, 0);
        EXPECT_TRUE(Host.Hourglass);
        EXPECT_FALSE(Host.BuildEnabled);
        EXPECT_EQ(Host.Position, 4);
        // Only the nested call's own port steps, nothing of the window.
        for (size_t i = logSize; i < Host.Log.size(); ++i)
            EXPECT_TRUE(Host.Log[i].starts_with("name ") || Host.Log[i] == "open") << Host.Log[i];
    };

    Send("Com2");

    EXPECT_EQ(refusal, "Port already assigned (open) (Error: -1) ");
    EXPECT_EQ(Port.Writes.size(), 1u + 4u * 16);
    EXPECT_EQ(Port.Wire().substr(1 + 35 * 4 + 3, 32), ImageBytes(4 * 32, 32));
    EXPECT_EQ(Host.Boxes.back().Text, "Download complete");
    EXPECT_EQ(Port.Opens, 1);
    EXPECT_EQ(Port.Closes, 1);
    EXPECT_TRUE(Host.BuildEnabled);
}

INSTANTIATE_TEST_SUITE_P(PortNames, SendDataAgain, testing::Values("Com2", "Com3"));

} // namespace
