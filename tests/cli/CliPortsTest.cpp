#include "CliFixture.h"
#include "framework/BoardRegistry.h"
#include "framework/OutputField.h"
#include "support/JsonParse.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// tavo with the system's ports read from a fake tree.
TRunResult RunTavoOn(const TFakePortTree& fake, const std::vector<Text>& args)
{
    return RunTavoHere(args, TPortRoots::Under(fake.Tree.Root()));
}

TEST(TavoPorts, OneLinePerPortAndTheSameAsJson)
{
    TFakePortTree fake;
    const Text byId = fake.Node("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    const TRunResult lines = RunTavoOn(fake, { "ports" });
    EXPECT_EQ(lines.Status, 0) << lines.Err;
    EXPECT_EQ(lines.Out,
        fake.Node("ttyACM0")
            + " by-id=- description=\"Arduino (www.arduino.cc)\" usb=2341:0043 serial=75735353 "
              "status=free\n"
            + fake.Node("ttyS0")
            + " by-id=- description=\"serial port\" usb=- serial=- status=free\n"
            + fake.Node("ttyUSB0") + " by-id=" + byId
            + " description=\"FT232R USB UART\" usb=0403:6001 serial=A10K1234 status=free\n");
    EXPECT_EQ(lines.Err, "");

    fake.AddHolder(4242, "minicom", fake.Node("ttyS0"));
    const TRunResult json = RunTavoOn(fake, { "ports", "--json" });
    EXPECT_EQ(json.Status, 0) << json.Err;
    EXPECT_EQ(json.Out,
        "[\n"
        "  {\"device\": \""
            + fake.Node("ttyACM0")
            + "\", \"by_id\": null, \"description\": \"Arduino (www.arduino.cc)\", \"vid\": "
              "\"2341\", \"pid\": \"0043\", \"serial\": \"75735353\", \"status\": \"free\", "
              "\"board_pid\": null},\n"
              "  {\"device\": \""
            + fake.Node("ttyS0")
            + "\", \"by_id\": null, \"description\": \"serial port\", \"vid\": null, \"pid\": "
              "null, \"serial\": null, \"status\": \"free\", \"board_pid\": null},\n"
              "  {\"device\": \""
            + fake.Node("ttyUSB0") + "\", \"by_id\": \"" + byId
            + "\", \"description\": \"FT232R USB UART\", \"vid\": \"0403\", \"pid\": \"6001\", "
              "\"serial\": \"A10K1234\", \"status\": \"free\", \"board_pid\": null}\n"
              "]\n");
}

TEST(TavoPorts, OddBytesAreEscapedAndNoPortsIsAnEmptyList)
{
    TFakePortTree fake;
    fake.AddUsbPort("ttyUSB1", "1a86", "7523", "Caf\xE9 \"serial\"\tport");
    const TRunResult json = RunTavoOn(fake, { "ports", "--json" });
    EXPECT_NE(
        json.Out.find("\"description\": \"Caf\\u00E9 \\\"serial\\\"\\u0009port\""), Text::npos)
        << json.Out;
    const TRunResult lines = RunTavoOn(fake, { "ports" });
    EXPECT_NE(lines.Out.find(" description=\"Caf\\xE9 \\\"serial\\\"\\x09port\" "), Text::npos)
        << lines.Out;

    TFixtureTree empty;
    const TRunResult none = RunTavoHere({ "ports", "--json" }, TPortRoots::Under(empty.Root()));
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out, "[\n]\n");
}

// A surrogate, a code point past U+10FFFF and an overlong "/" in a USB
// product string: the JSON still parses, holds only UTF-8, and carries each
// byte as the code point of its number; the listing quotes them.
TEST(TavoPorts, DescriptionsThatAreNotUtf8StayValidJson)
{
    TFakePortTree fake;
    fake.AddUsbPort("ttyUSB1", "1a86", "7523", "A\xED\xA0\x80Z");
    fake.AddUsbPort("ttyUSB2", "1a86", "7523", "B\xF4\x90\x80\x80Z");
    fake.AddUsbPort("ttyUSB3", "1a86", "7523", "C\xE0\x80\xAFZ");
    const TRunResult json = RunTavoOn(fake, { "ports", "--json" });
    EXPECT_EQ(json.Status, 0) << json.Err;
    for (const Text escaped : { "\"A\\u00ED\\u00A0\\u0080Z\"", "\"B\\u00F4\\u0090\\u0080\\u0080Z\"",
             "\"C\\u00E0\\u0080\\u00AFZ\"" })
        EXPECT_NE(json.Out.find("\"description\": " + escaped), Text::npos) << json.Out;

    // Only valid UTF-8, and a strict reader takes every byte back as its code point.
    EXPECT_TRUE(ValidUtf8(json.Out));
    const std::optional<TJsonValue> ports = ParseJson(json.Out);
    ASSERT_TRUE(ports) << json.Out;
    ASSERT_EQ(ports->Items.size(), 6u);
    EXPECT_EQ(ports->Items[3].Members.at("description").String, U"A\u00ED\u00A0\u0080Z");
    EXPECT_EQ(ports->Items[4].Members.at("description").String, U"B\u00F4\u0090\u0080\u0080Z");
    EXPECT_EQ(ports->Items[5].Members.at("description").String, U"C\u00E0\u0080\u00AFZ");

    const TRunResult lines = RunTavoOn(fake, { "ports" });
    for (const Text quoted :
        { "\"A\\xED\\xA0\\x80Z\"", "\"B\\xF4\\x90\\x80\\x80Z\"", "\"C\\xE0\\x80\\xAFZ\"" })
        EXPECT_NE(lines.Out.find(" description=" + quoted + " "), Text::npos) << lines.Out;
}

// A FIFO where a product string belongs would wait for a writer forever,
// and a 300 MB one without a newline (sparse) would fill the memory: the
// first gives no product, the second its first 4096 bytes.
TEST(TavoPorts, AnAttributeThatIsAFifoOrHugeNeitherStallsNorFloods)
{
    TFakePortTree fake;
    const Text fifoBus = fake.AddUsbPort("ttyUSB1", "1a86", "7523", "x");
    fake.Tree.Remove(fifoBus + "/product");
    ASSERT_EQ(::mkfifo(fake.Tree.Path(fifoBus + "/product").c_str(), 0600), 0);
    const Text hugeBus = fake.AddUsbPort("ttyUSB2", "1a86", "7524", "x");
    const Text huge = fake.Tree.File(hugeBus + "/product", "Big");
    ASSERT_EQ(::truncate(huge.c_str(), 300L * 1024 * 1024), 0);

    const TRunResult lines = RunTavoOn(fake, { "ports" });
    EXPECT_EQ(lines.Status, 0) << lines.Err;
    Text nuls;
    for (int i = 0; i < 4093; ++i)
        nuls += "\\x00";
    EXPECT_NE(lines.Out.find(fake.Node("ttyUSB1")
                  + " by-id=- description=\"USB serial device\" usb=1a86:7523 serial=- "
                    "status=free\n"),
        Text::npos)
        << lines.Out;
    EXPECT_NE(lines.Out.find(fake.Node("ttyUSB2") + " by-id=- description=\"Big" + nuls
                  + "\" usb=1a86:7524 serial=- status=free\n"),
        Text::npos);
}

TEST(TavoPorts, SendToAutoFindsTheBoardOrSaysWhatItTried)
{
    TFakePortTree fake;
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    const Text image = tree.File("image.dat", CoreImage(tree.Path("site")));
    const TRunResult none = RunTavoOn(fake, { "send", image, "--port", "auto" });
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err,
        "Error: Unable to find QV on any free USB serial port\nTried: " + fake.Node("ttyACM0")
            + " (Invalid device handle, access denied (Error: -1)), " + fake.Node("ttyUSB0")
            + " (Invalid device handle, access denied (Error: -1)). Not tried: "
            + fake.Node("ttyS0") + " (not USB).\n");

    TTavoBoard board({ "--size", "1024", "-q" });
    fake.LinkNode("ttyUSB0", board.Device());
    const TRunResult found = RunTavoOn(fake, { "send", image, "--port", "auto", "--whole" });
    EXPECT_EQ(found.Status, 0) << found.Err;
    EXPECT_EQ(found.Out,
        "Found QV with 1024 byte EEPROM\n"
        "image 622 bytes = 61 % of 1,024; a load writes 32 pages, 0.9 s\n"
        "Download complete\n");
}

// A running board is listed after the system's ports with its process, and
// "--port auto" takes it when no real board answers.
TEST(TavoPorts, ARunningBoardIsListedAndFoundByAuto)
{
    TFakePortTree fake;
    TFakeBoard board(TFakeBoard::TReply::Size(4));
    const TBoardRegistration registered(fake.Roots().Boards, board.DevicePath());
    const Text pid = std::to_string(::getpid());

    const TRunResult lines = RunTavoOn(fake, { "ports" });
    ASSERT_EQ(lines.Status, 0);
    const Text last = lines.Out.substr(lines.Out.rfind('\n', lines.Out.size() - 2) + 1);
    const Text registration
        = board.DevicePath() + " by-id=" + fake.Roots().Boards + "/" + pid + "-";
    EXPECT_EQ(last.substr(0, registration.size()), registration) << last;
    const Text rest = " description=\"virtual board (tavo board, PID " + pid
        + ")\" usb=- serial=- status=free\n";
    EXPECT_EQ(last.substr(last.size() - std::min(last.size(), rest.size())), rest) << last;

    const TRunResult json = RunTavoOn(fake, { "ports", "--json" });
    const auto ports = ParseJson(json.Out);
    ASSERT_TRUE(ports && !ports->Items.empty()) << json.Out;
    const TJsonValue& virtualBoard = ports->Items.back().Members.at("board_pid");
    EXPECT_EQ(virtualBoard.Kind, TJsonValue::TKind::Number);
    EXPECT_EQ(virtualBoard.String, std::u32string(pid.begin(), pid.end()));
    EXPECT_EQ(ports->Items.front().Members.at("board_pid").Kind, TJsonValue::TKind::Null);

    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    const TRunResult found
        = RunTavoOn(fake, { "send", tree.Path("site"), "--port", "auto", "--quick" });
    EXPECT_EQ(found.Status, 0) << found.Err;
    EXPECT_NE(found.Out.find("Download complete"), Text::npos) << found.Out;
    EXPECT_NE(found.Err.find("--port auto: the board answers on " + board.DevicePath() + "\n"),
        Text::npos)
        << found.Err;

    // Two boards answer: which one is meant is the user's to say.
    TFakeBoard second(TFakeBoard::TReply::Size(4));
    const TBoardRegistration alsoRegistered(fake.Roots().Boards, second.DevicePath());
    const TRunResult several
        = RunTavoOn(fake, { "send", tree.Path("site"), "--port", "auto", "--quick" });
    EXPECT_EQ(several.Status, 1);
    EXPECT_EQ(several.Err.rfind("Error: QV answers on several ports: " + board.DevicePath() + ", "
                      + second.DevicePath() + "\n",
                  0),
        0u)
        << several.Err;
    EXPECT_NE(several.Err.find(" Name one of them as the port.\n"), Text::npos) << several.Err;
}

// A port in use names the programs that hold it, but not the virtual board
// that serves it, which holds its own line.
TEST(TavoPorts, InUseLeavesOutTheBoardThatServesThePort)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    TTavoBoard board({ "--size", "1024", "-q" });
    const int other = ::open(board.Device().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const TRunResult sent = RunTavoHere({ "send", tree.Path("site"), "--port", board.Device() });
    ::close(other);
    EXPECT_EQ(sent.Status, 1);
    const Text holders = " is in use by PID " + std::to_string(::getpid()) + " (";
    EXPECT_NE(sent.Err.find(board.Device() + holders), Text::npos) << sent.Err;
    EXPECT_EQ(sent.Err.find(", PID "), Text::npos) << sent.Err;
}

} // namespace
