#include "CliFixture.h"
#include "support/PageWrites.h"
#include "support/RunTavoHere.h"
#include "support/TFakeBoard.h"

#include "cli/StopSignals.h"

#include <csignal>
#include <future>
#include <memory>
#include <unistd.h>

namespace {

class TavoSendToBoard : public testing::Test {
protected:
    TFixtureTree Tree;
};

// Both programs as a user runs them: the board on a pseudo-terminal, the
// download through the same core as the window's "Send Data". A small EEPROM
// keeps each download under a second.
TEST_F(TavoSendToBoard, FillsTheEepromWithTheImageAndZeros)
{
    WriteSite(Tree);
    const Text eeprom = Tree.Path("eeprom.bin");
    TTavoBoard board({ "--size", "2048", "--eeprom", eeprom });
    ASSERT_EQ(board.Device().rfind("/dev/", 0), 0u) << board.Device();

    // A folder: scanned and built on the way.
    const TRunResult folder
        = RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device(), "--whole" });
    EXPECT_EQ(folder.Status, 0) << folder.Err;
    EXPECT_EQ(folder.Out,
        "Found QV with 2048 byte EEPROM\n"
        "image 1,608 bytes = 79 % of 2,048; a load writes 64 pages, 1.7 s\n"
        "Download complete\n");
    EXPECT_NE(folder.Err.find("pages 64/64"), Text::npos) << folder.Err;
    EXPECT_EQ(ReadFile(eeprom), Downloaded(CoreImage(Tree.Path("site")), 2048));

    // An image file, into the same board again: the device outlives the
    // first tool's close, and the zeros cover the longer image sent before.
    Tree.File("small/a.htm", "ab");
    const Text image = Tree.File("small.dat", CoreImage(Tree.Path("small")));
    const TRunResult file = RunTavoHere(
        { "send", image, "--port", board.Device(), "--save-as", Tree.Path("Test.dat"), "--whole" });
    EXPECT_EQ(file.Status, 0) << file.Err;
    EXPECT_EQ(ReadFile(eeprom), Downloaded(ReadFile(image), 2048));
    EXPECT_EQ(ReadFile(Tree.Path("Test.dat")), ReadFile(image));

    EXPECT_EQ(board.Stop(), 0);
    EXPECT_EQ(ReadFile(eeprom), Downloaded(ReadFile(image), 2048))
        << "the board's stop lost nothing";
}

// --verify checks the board's web side after a whole download, in one
// line, and its status counts: a URL that serves another site fails.
TEST_F(TavoSendToBoard, VerifyAfterTheLoadChecksTheWebSide)
{
    WriteSite(Tree);
    TTavoBoard board({ "--size", "2048", "--eeprom", Tree.Path("eeprom.bin"), "--http", "0" });
    const TRunResult sent = RunTavoHere(
        { "send", Tree.Path("site"), "--port", board.Device(), "--verify", board.Url() });
    EXPECT_EQ(sent.Status, 0) << sent.Err;
    EXPECT_TRUE(sent.Out.ends_with("Download complete: 52 pages written, 12 skipped\nverify "
        + board.Url() + ": checked=8 matched=8 mismatched=0 skipped=0\n"))
        << sent.Out;

    Tree.File("other/a.htm", "ab");
    TTavoBoard other({ "--size", "2048", "--http", "0", "--eeprom",
        Tree.File("other.bin", Downloaded(CoreImage(Tree.Path("other")), 2048)) });
    const TRunResult wrong = RunTavoHere(
        { "send", Tree.Path("site"), "--port", board.Device(), "--verify", other.Url() });
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_NE(wrong.Out.find("verify " + other.Url() + ": checked=8 matched="), Text::npos)
        << wrong.Out;

    const TRunResult two = RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device(),
        "--port", other.Device(), "--verify", board.Url() });
    EXPECT_EQ(two.Status, 1);
    EXPECT_EQ(two.Err, "Error: --verify checks one board; give one --port\n");
}

// One board named twice is refused before anything is built or opened:
// written through both names, it would find itself holding its own port.
TEST_F(TavoSendToBoard, OnePortNamedTwiceIsRefusedBeforeItOpens)
{
    WriteSite(Tree);
    const Text eeprom = Tree.File("eeprom.bin", Text(2048, '\xEE'));
    TTavoBoard board({ "--size", "2048", "--eeprom", eeprom });
    const Text link = Tree.Link(board.Device(), "board-link");
    const Text dotted = "/dev/.." + board.Device();
    for (const auto& [first, second] : { std::pair { link, board.Device() },
             std::pair { board.Device(), board.Device() }, std::pair { board.Device(), dotted } }) {
        const TRunResult run = RunTavoHere({ "send", Tree.Path("site"), "--port", first, "--port",
            second, "--save-as", Tree.Path("Test.dat") });
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "Error: the same port given twice: " + first + " and " + second + "\n");
    }
    EXPECT_EQ(::access(Tree.Path("Test.dat").c_str(), F_OK), -1) << "nothing was saved";
    EXPECT_EQ(board.Stop(), 0);
    EXPECT_EQ(ReadFile(eeprom), Text(2048, '\xEE')) << "nothing was written";
}

TEST_F(TavoSendToBoard, RefusedDownloadsFailWithTheWindowsTexts)
{
    WriteSite(Tree);
    const Text eeprom = Tree.Path("eeprom.bin");
    TTavoBoard board({ "--size", "1024", "--eeprom", eeprom });
    const Text image = CoreImage(Tree.Path("site"));
    ASSERT_GT(image.size(), 1024u);

    const TRunResult big = RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device() });
    EXPECT_EQ(big.Status, 1);
    EXPECT_EQ(big.Out, "Found QV with 1024 byte EEPROM\nimage 1,608 bytes, 584 over 1,024\n");
    // Below the window's text, how much is over and the five largest entries:
    // each 4 + 95 + digits + type + body bytes (the gif 262, the index 31).
    ASSERT_EQ(image.size(), 1608u);
    EXPECT_EQ(big.Err,
        SiteUnreachableNote + "Error: File data of 1608 bytes does not fit a 1024 byte EEPROM\n"
            + "The image takes 1,608 bytes, 584 over 1,024; largest: /img/logo.gif 373, "
              "/index.html 141, /errors/404.html 125, /notes.txt 119, /ba.htm 115\n");

    // A line with nobody answering on it.
    TFakeBoard line(TFakeBoard::TReply::None());
    const Text& name = line.DevicePath();
    const TRunResult silent = RunTavoHere({ "send", Tree.Path("site"), "--port", name });
    EXPECT_EQ(silent.Status, 1);
    // The fixed text, and what to try.
    EXPECT_EQ(silent.Err,
        SiteUnreachableNote + "Error: Unable to find QV on " + name
            + "\nCheck that the board has power and its cable is plugged in, and that " + name
            + " is the board's port (\"tavo ports\" lists the serial ports; \"tavo send --port "
              "auto\" finds a board on a free USB port).\n");
}

// A mistyped --port that names a terminal: the probe goes out, as to any
// port, but the terminal keeps its echo and line editing.
TEST_F(TavoSendToBoard, LeavesAMistypedPortsTerminalAsItWas)
{
    WriteSite(Tree);
    TFakeBoard terminal(TFakeBoard::TReply::None());
    const termios before = terminal.LineSettings();
    ASSERT_TRUE(before.c_lflag & ICANON); // or the check below proves nothing

    const TRunResult result
        = RunTavoHere({ "send", Tree.Path("site"), "--port", terminal.DevicePath() });

    EXPECT_EQ(result.Status, 1) << result.Err;
    EXPECT_TRUE(SameLineSettings(terminal.LineSettings(), before));
}

// A stop mid-download: the board serves a mix of two sites, so the second
// line says so and how to finish, with the image the board held before when
// the command named it. One board and several alike.
TEST_F(TavoSendToBoard, AStopSaysWhatTheBoardNowHolds)
{
    WriteSite(Tree);
    Tree.File("before/a.htm", "the site the board held");
    const Text old = Tree.File("old.dat", CoreImage(Tree.Path("before")));
    const Text holds = "The board now holds part of the new site over the one it held before, "
                       "and serves neither whole. To finish, send again";
    struct TCase {
        std::vector<Text> Options;
        size_t Boards;
        Text Finish; // how the second line ends
    } const cases[] = {
        { {}, 1,
            ": the whole image, or with --since OLD, the image the board held before, only the "
            "pages that differ from OLD." },
        { { "--since", old }, 1,
            " with --since " + old + ": it writes only the pages that differ from it." },
        { { "--since", old }, 2,
            " with --since " + old + ": it writes only the pages that differ from it." },
    };
    struct sigaction before { };
    ::sigaction(SIGINT, nullptr, &before);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Options.size() + c.Boards);
        std::vector<std::unique_ptr<TFakeBoard>> boards;
        std::vector<Text> args { "send", Tree.Path("site") };
        for (size_t i = 0; i < c.Boards; ++i) {
            boards.push_back(std::make_unique<TFakeBoard>(TFakeBoard::TReply::Size(16)));
            args.insert(args.end(), { "--port", boards.back()->DevicePath() });
        }
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        auto sending = std::async(std::launch::async, [&] { return RunTavoHere(args); });
        for (const auto& board : boards)
            ASSERT_TRUE(board->WaitForBytes(1 + 35, 10s)); // a page is in
        RequestStop();
        const TRunResult sent = sending.get();

        EXPECT_EQ(sent.Status, 1);
        for (const auto& board : boards) {
            const Text port = c.Boards > 1 ? board->DevicePath() + ": " : Text();
            const Text stopped = port + "Error: Download stopped after "
                + std::to_string(PageWrites(board->ReceivedBytes()).size()) + " of ";
            const size_t at = sent.Err.find(stopped);
            ASSERT_NE(at, Text::npos) << sent.Err;
            const size_t next = sent.Err.find('\n', at) + 1;
            EXPECT_EQ(sent.Err.substr(next, sent.Err.find('\n', next) + 1 - next),
                port + holds + c.Finish + "\n");
        }
    }
    // Each send left the process's signals as it found them; the next one
    // started unstopped, or it would have written no page above.
    struct sigaction after { };
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A board unplugged midway gets the account a stop gets: how far the load
// got and what the board holds; a stop once every page of the image is in
// (--whole writes zeros after it) says the board holds the new site.
TEST_F(TavoSendToBoard, EveryEndingBeforeTheLastPageSaysWhatTheBoardHolds)
{
    WriteSite(Tree);
    const size_t imagePages = (CoreImage(Tree.Path("site")).size() + 31) / 32;
    {
        TFakeBoard board(TFakeBoard::TReply::Size(16));
        board.Vanish(1 + 5 * 35);
        const TRunResult sent
            = RunTavoHere({ "send", Tree.Path("site"), "--port", board.DevicePath() });
        EXPECT_EQ(sent.Status, 1);
        EXPECT_NE(sent.Err.find("Write error (Error: "), Text::npos) << sent.Err;
        EXPECT_NE(sent.Err.find("\nStopped after 5 of " + std::to_string(imagePages + 1)
                      + " pages. The board now holds part of the new site"),
            Text::npos)
            << sent.Err;
    }
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    auto sending = std::async(std::launch::async, [&] {
        return RunTavoHere({ "send", Tree.Path("site"), "--port", board.DevicePath(), "--whole" });
    });
    ASSERT_TRUE(board.WaitForBytes(1 + (imagePages + 1) * 35, 20s));
    RequestStop();
    const TRunResult sent = sending.get();
    EXPECT_EQ(sent.Status, 1);
    EXPECT_NE(sent.Err.find("Error: Download stopped after "), Text::npos) << sent.Err;
    EXPECT_NE(sent.Err.find(" of 128 pages\nThe board holds the new site; the rest of its EEPROM "
                            "was not cleared.\n"),
        Text::npos)
        << sent.Err;
}

// Ctrl-C: the page being written is finished, the rest is not sent, and the
// status says the EEPROM is not complete.
TEST_F(TavoSendToBoard, InterruptStopsAfterAWholePageAndFails)
{
    WriteSite(Tree);
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    TChildProcess send({ TAVO_EXE, "send", Tree.Path("site"), "--port", board.DevicePath() });
    EXPECT_EQ(send.ReadLine(), "Found QV with 4096 byte EEPROM");
    // A page has gone, so the stop comes mid-download: one before the first
    // page writes none.
    ASSERT_TRUE(board.WaitForBytes(1 + 35, 10s));
    EXPECT_EQ(send.Stop(SIGINT), 1);

    const Text stored = EepromAfter(Text(4096, '\xFF'), PageWrites(board.ReceivedBytes()));
    const Text wanted = Downloaded(CoreImage(Tree.Path("site")), 4096);
    ASSERT_EQ(stored.size(), 4096u);
    size_t written = 0;
    while (written < stored.size() && stored.compare(written, 32, wanted, written, 32) == 0)
        written += 32;
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 4096u);
    EXPECT_EQ(stored.substr(written), Text(4096 - written, '\xFF'));
}

} // namespace
