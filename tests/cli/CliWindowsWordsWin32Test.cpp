#include "cli/PlatformWords.h"
#include "support/RunTavoHere.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The help of every command speaks of COM ports, Device Manager and
// %LOCALAPPDATA%, never of /dev, groups or $XDG, marks the virtual board as
// Linux's, and points to the manual the packages carry.
TEST(CliWindowsWords, HelpSpeaksWindows)
{
    for (const Text command : { "", "scan", "build", "send", "station", "dump", "board", "ports",
             "boards", "preview", "verify" }) {
        SCOPED_TRACE(command);
        const TRunResult run
            = RunTavoHere(command.empty() ? std::vector<Text> { "--help" }
                                          : std::vector<Text> { command, "--help" });
        EXPECT_EQ(run.Status, 0);
        // "/dev" as a folder, not the start of a web name such as /device.json.
        for (const char* linux :
            { "/dev/", "/dev)", "/dev ", "/dev.", "$XDG", "group", "~/", "SIGTERM" })
            EXPECT_EQ(run.Out.find(linux), Text::npos) << linux << " in:\n" << run.Out;
    }
    const Text list = RunTavoHere({ "--help" }).Out;
    EXPECT_NE(list.find("on a pseudo-terminal (Linux only)\n"), Text::npos) << list;
    EXPECT_NE(list.find("manual\\tavo.html"), Text::npos) << list;
    const Text send = RunTavoHere({ "send", "--help" }).Out;
    EXPECT_NE(send.find("COM3"), Text::npos) << send;
    EXPECT_NE(send.find("Device Manager"), Text::npos) << send;
    EXPECT_NE(
        RunTavoHere({ "boards", "--help" }).Out.find("%LOCALAPPDATA%\\tavo\\boards"), Text::npos);
}

// cmd reads the \" that ends "C:\My Sites\demo site\" as a quote inside the
// argument, and the rest of the line joins the folder: said in plain words,
// rather than that --port is missing.
TEST(CliWindowsWords, AFolderEndingInBackslashQuoteIsExplained)
{
    for (const Text command : { "send", "build", "scan" }) {
        const TRunResult run = RunTavoHere({ command, "C:\\My Sites\\demo site\" --port COM7" });
        EXPECT_EQ(run.Status, 2) << command;
        EXPECT_EQ(run.Err,
            "tavo: the folder ends in \\\": cmd reads \\\" as a quote; drop the last backslash\n"
            "(one argument was read as: C:\\My Sites\\demo site\" --port COM7)\n"
            "Run with --help for more information.\n")
            << command;
    }
}

// "COM42:", as DOS and mode write it, is COM42 (a port no test maps);
// messages name files with "\".
TEST(CliWindowsWords, PortsAndFilesAsWindowsWritesThem)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    const Text image = tree.Path("a.dat");
    ASSERT_EQ(RunTavoHere({ "build", tree.Path("site"), "-o", image }).Status, 0);
    const TRunResult port = RunTavoHere({ "send", image, "--port", "COM42:" });
    EXPECT_EQ(port.Status, 1);
    EXPECT_NE(port.Err.find("Port \"COM42:\" (\\\\.\\COM42) does not exist."), Text::npos)
        << port.Err;
    const TRunResult dump = RunTavoHere({ "dump", "C:/odd/what.dat" });
    EXPECT_EQ(dump.Err.substr(0, dump.Err.find('\n')), "Cannot open file C:\\odd\\what.dat");
    // Both lines of a message, the one below included.
    tree.File("out/kept.txt", "x");
    Text folder = tree.Path("out");
    std::replace(folder.begin(), folder.end(), '\\', '/');
    Text shown = folder;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", folder });
    EXPECT_EQ(build.Status, 1);
    EXPECT_TRUE(
        build.Err.starts_with("Cannot create file " + shown + "\nCould not open " + shown + ": "))
        << build.Err;
}

// A station leaves the built-in COM ports alone, and says so once.
TEST(CliWindowsWords, AStationNamesThePortsItLeaves)
{
    TSerialPortInfo com1;
    com1.Name = com1.Device = "COM1";
    com1.Description = "Communications Port";
    EXPECT_EQ(StationPortsNote({ com1 }),
        "Watching the USB serial ports; leaving alone COM1 (Communications Port), which no board "
        "is plugged into");
    EXPECT_EQ(StationPortsNote({}), "Watching the USB serial ports; no other COM port is here");
}

} // namespace
