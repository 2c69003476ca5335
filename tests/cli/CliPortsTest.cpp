#include "CliFixture.h"
#include "support/TFakePortTree.h"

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
              "\"2341\", \"pid\": \"0043\", \"serial\": \"75735353\", \"status\": \"free\"},\n"
              "  {\"device\": \""
            + fake.Node("ttyS0")
            + "\", \"by_id\": null, \"description\": \"serial port\", \"vid\": null, \"pid\": "
              "null, \"serial\": null, \"status\": \"free\"},\n"
              "  {\"device\": \""
            + fake.Node("ttyUSB0") + "\", \"by_id\": \"" + byId
            + "\", \"description\": \"FT232R USB UART\", \"vid\": \"0403\", \"pid\": \"6001\", "
              "\"serial\": \"A10K1234\", \"status\": \"free\"}\n"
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
    const TRunResult found = RunTavoOn(fake, { "send", image, "--port", "auto" });
    EXPECT_EQ(found.Status, 0) << found.Err;
    EXPECT_EQ(found.Out,
        "Found QV with 1024 byte EEPROM\n" + BudgetText(ReadFile(image).size(), 1024)
            + "Download complete\n");
}

} // namespace
