#include "CliFixture.h"
#include "framework/Paths.h"

#include <map>

namespace {

struct TUsageCase {
    std::vector<Text> Args;
    int Status;
    Text ErrorPart; // a piece of stderr
};

// Status 2 for a command line that does not parse, before anything is done.
const TUsageCase UsageCases[] = {
    // Without a command: the list of them.
    { {}, 2, "Usage: tavo [OPTIONS] SUBCOMMAND\n" },
    { {}, 2, "\n  send " },
    // Words other tools use for a command lead to ours.
    { { "flash" }, 2, "tavo: unknown command \"flash\"\ndid you mean \"send\"?\nRun with --help" },
    { { "upload", "site" }, 2, "did you mean \"send\"?" },
    { { "write" }, 2, "did you mean \"send\"?" },
    { { "load" }, 2, "did you mean \"send\"?" },
    { { "list" }, 2, "tavo: unknown command \"list\"\ndid you mean \"ports\"?" },
    { { "help", "flash" }, 2, "did you mean \"send\"?" },
    { { "--version", "extra" }, 2, "tavo: unexpected argument \"extra\" after --version" },
    { { "scan" }, 2, "ROOT is required" },
    { { "scan", "a", "b" }, 2, "" },
    { { "build", "." }, 2, "--output is required" },
    { { "send", "." }, 2, "--port is required" },
    { { "dump" }, 2, "FILE is required" },
    { { "board", "--size", "300" }, 2, "multiple of 256" },
    { { "board", "--size", "0" }, 2, "multiple of 256" },
    { { "board", "--size", "65536" }, 2, "multiple of 256" },
    { { "board", "--size", "lots" }, 2, "not a number" },
    // One size parser for every command that takes --size.
    { { "build", ".", "-o", "x.dat", "--size", "0x" }, 2, "--size: not a number" },
    { { "build", ".", "-o", "x.dat", "--size", "1e4" }, 2, "--size: not a number" },
    { { "build", ".", "-o", "x.dat", "--size", "4096 " }, 2, "--size: not a number" },
    { { "build", ".", "-o", "x.dat", "--size", " 4096" }, 2, "--size: not a number" },
    { { "build", ".", "-o", "x.dat", "--size", "32M" }, 2, "--size: not a number" },
    { { "build", ".", "-o", "x.dat", "--size", "513" }, 2, "--size: not a multiple of 256" },
    { { "build", ".", "-o", "x.dat", "--size", "65792" }, 2, "from 512 to 65,536" },
    { { "preview", ".", "--size", "1e4" }, 2, "--size: not a number" },
    { { "preview", ".", "--size", "100k" }, 2, "from 512 to 65,536" },
    { { "board", "--size", "32KiB", "--http", "65536" }, 2, "--http" },
    // verify asks only a board's web address: file:// would read local files as the board.
    { { "verify", ".", "" }, 2, "not an http:// address" },
    { { "verify", ".", "notaurl" }, 2, "not an http:// address" },
    { { "verify", ".", "file:///etc/" }, 2, "not an http:// address" },
    { { "verify", ".", "ftp://127.0.0.1/" }, 2, "not an http:// address" },
    { { "verify", ".", "http:///" }, 2, "no host name" },
    { { "verify", ".", "http://127.0.0.1:99999/" }, 2, "is not from 1 to 65535" },
    { { "verify", ".", "http://127.0.0.1:0/" }, 2, "is not from 1 to 65535" },
    { { "verify", ".", "http://127.0.0.1:/" }, 2, "is not from 1 to 65535" },
    { { "send", ".", "--port", "x", "--verify", "file:///etc/" }, 2, "not an http:// address" },
    { { "board", "--http", "65536" }, 2, "" },
    { { "board", "--timeout", "0" }, 2, "" },
    { { "board", "--frobnicate" }, 2,
        "tavo board: unknown option \"--frobnicate\"\nRun with --help" },
    // A misspelt command or an unknown option is named, not taken for a
    // missing command, with the known one it is near.
    { { "sned", "x" }, 2,
        "tavo: unknown command \"sned\"\ndid you mean \"send\"?\nRun with --help" },
    { { "verfiy" }, 2, "tavo: unknown command \"verfiy\"\ndid you mean \"verify\"?\n" },
    { { "help", "sned" }, 2, "tavo: unknown command \"sned\"\ndid you mean \"send\"?\n" },
    { { "board", "--sise", "512" }, 2,
        "tavo board: unknown option \"--sise\"\ndid you mean \"--size\"?\n" },
    { { "send", ".", "--port", "x", "--quik" }, 2,
        "tavo send: unknown option \"--quik\"\ndid you mean \"--quick\"?\n" },
    { { "--verison" }, 2, "tavo: unknown option \"--verison\"\ndid you mean \"--version\"?\n" },
    { { "--bogus" }, 2, "tavo: unknown option \"--bogus\"\n" },
    { { "--bogus", "scan", "." }, 2, "tavo: unknown option \"--bogus\"\n" },
    { { "scan", "-z", "." }, 2, "tavo scan: unknown option \"-z\"\nRun with --help" },
    { { "build", ".", "-0", "x.dat" }, 2, "tavo build: unknown option \"-0\"\n" },
    { { "board", "--bind", "0.0.0.0" }, 2, "--bind requires --http" },
};

// Every number an option takes is finite and in range: strtod reads "nan",
// "inf" and "1e999" as numbers, and a plain range check lets "nan" by.
TEST(TavoCommandLine, NumbersOutOfRangeAreUsageErrors)
{
    struct TOption {
        std::vector<Text> Args; // the command line before the value
        Text Error; // a piece of stderr
    } options[] = {
        { { "board", "--http", "0", "--timeout" },
            "--timeout: must be a number of seconds from 0.01 to 3600, not " },
        { { "verify", ".", "http://127.0.0.1:1/", "--timeout" },
            "--timeout: must be a number of seconds from 0.01 to 3600, not " },
        { { "verify", ".", "http://127.0.0.1:1/", "--connect-timeout" },
            "--connect-timeout: must be a number of seconds from 0.01 to 3600, not " },
        { { "board", "--http" }, "--http" },
        { { "preview", ".", "--http" }, "--http" },
        { { "board", "--size" }, "--size" },
    };
    for (const TOption& option : options)
        for (const Text value :
            { "nan", "-nan", "inf", "-inf", "1e999", "-1", "1e300", "", "5s", "0x" }) {
            std::vector<Text> args = option.Args;
            args.push_back(value);
            SCOPED_TRACE(args[0] + " " + args[args.size() - 2] + " " + value);
            const TRunResult run = RunTavoHere(args);
            EXPECT_EQ(run.Status, 2) << run.Err;
            EXPECT_NE(run.Err.find(option.Error), Text::npos) << run.Err;
            EXPECT_EQ(run.Out, "");
        }
}

TEST(TavoCommandLine, UsageErrorsGiveStatus2)
{
    for (const TUsageCase& c : UsageCases) {
        const TRunResult run = RunTavoHere(c.Args);
        Text line;
        for (const Text& arg : c.Args)
            line += arg + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_NE(run.Err.find(c.ErrorPart), Text::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

// "tavo help [COMMAND]" shows what --help shows; the help of every command
// begins in upper case and ends a sentence.
TEST(TavoCommandLine, HelpOnEveryCommand)
{
    for (const Text command :
        { "", "scan", "build", "send", "dump", "board", "ports", "preview", "verify", "help" }) {
        SCOPED_TRACE(command);
        const TRunResult run
            = RunTavoHere(command.empty() ? std::vector<Text> { "--help" }
                                          : std::vector<Text> { command, "--help" });
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out.rfind("Usage: tavo", 0) == 0
                || run.Out.find("\nUsage: tavo " + command) != Text::npos,
            true)
            << run.Out;
        EXPECT_EQ(run.Err, "");
        const TRunResult help = RunTavoHere(
            command.empty() ? std::vector<Text> { "help" } : std::vector<Text> { "help", command });
        EXPECT_EQ(help.Status, 0);
        EXPECT_EQ(help.Out, run.Out);
        EXPECT_EQ(help.Err, "");
        // How Windows programs are asked, with the rest of the line beside.
        for (const Text asked : { "-?", "/?" }) {
            const TRunResult other = RunTavoHere(command.empty()
                    ? std::vector<Text> { asked }
                    : std::vector<Text> { command, asked, "--port", "Com1" });
            EXPECT_EQ(other.Status, 0) << asked;
            EXPECT_EQ(other.Out, run.Out) << asked;
        }
    }
    const TRunResult list = RunTavoHere({ "--help" });
    const std::map<Text, Text> descriptions {
        { "ports", "List the serial ports, to find the one a board is on\n" },
        { "verify", "Compare what a board's web server sends with what the image holds\n" },
    };
    for (const auto& [command, description] : descriptions) {
        const size_t at = list.Out.find("\n  " + command + " ");
        ASSERT_NE(at, Text::npos) << command;
        const size_t text = list.Out.find_first_not_of(' ', at + 3 + command.size());
        EXPECT_EQ(list.Out.substr(text, description.size()), description);
    }
}

TEST(TavoCommandLine, VersionNamesTheProgram)
{
    const TRunResult run = RunTavoHere({ "--version" });
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "tavo " + Text(TAVO_VERSION) + "\n");
}

} // namespace

namespace {

// A path that starts with "/" is an argument on every system: CLI11 would
// read "/no-such-site" as a Windows-style option on Windows. The message
// names it with the system's separator.
TEST(TavoCommandLine, SlashPathsAreArguments)
{
    const struct {
        std::vector<Text> Args;
        Text Err;
    } cases[] = {
        { { "build", "/no-such-site", "-o", "/no-such-folder/x.dat" },
            "Error: Cannot read folder " + ShownPath("/no-such-site") + "\nno such folder" },
        { { "dump", "/no-such.dat" }, "Cannot open file " + ShownPath("/no-such.dat") + "\n" },
    };
    for (const auto& c : cases) {
        const TRunResult run = RunTavoHere(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Args[0];
        EXPECT_EQ(run.Err.substr(0, c.Err.size()), c.Err) << run.Err;
    }
}

} // namespace
