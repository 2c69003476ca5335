#include "CliFixture.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"
#include "load/BoardRecords.h"
#include "support/ServedThroughTable.h"
#include "support/TFakeBoard.h"

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Each test remembers its boards in a state folder of its own (the test
// program's main gives every test one).
class TavoRememberedBoards : public testing::Test {
protected:
    TavoRememberedBoards() { WriteSite(Tree); }

    TRunResult SendLast(const Text& port, const std::vector<Text>& more = {})
    {
        std::vector<Text> args { "send", Tree.Path("site"), "--port", port, "--since", "last",
            "--keep-layout" };
        args.insert(args.end(), more.begin(), more.end());
        return RunTavoHere(args);
    }

    Text FirstLine(const TRunResult& run) { return run.Out.substr(0, run.Out.find('\n')); }

    // A virtual board of 2 KB without an EEPROM file on link, loaded once
    // and stopped, which takes its link away.
    void LoadOnceAndStop(const Text& link)
    {
        TTavoBoard board({ "--size", "2048", "--link", link, "-q" });
        ASSERT_EQ(SendLast(link).Status, 0);
        EXPECT_EQ(board.Stop(), 0);
    }

    TFixtureTree Tree;
};

// A board is remembered after a complete load; the next load with --since
// last writes only what changed, the rest staying where it was; a record of
// another board, or of another EEPROM size, is never used.
TEST_F(TavoRememberedBoards, SinceLastWritesOnlyWhatChangedOnThatBoard)
{
    const Text link = Tree.Path("qv");
    const Text eeprom = Tree.File("eeprom.bin", Text(2048, '\xEE'));
    auto board = std::make_unique<TTavoBoard>(
        std::vector<Text> { "--eeprom", eeprom, "--link", link, "-q" });

    const TRunResult first = SendLast(link);
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(FirstLine(first),
        link + ": no load from this machine remembered; writing the image's pages");
    const TRunResult listed = RunTavoHere({ "boards" });
    // The board is its EEPROM file.
    EXPECT_EQ(listed.Out.rfind("virtual:eeprom:", 0), 0u) << listed.Out;
    EXPECT_NE(
        listed.Out.find(RealPath(eeprom) + " port=" + link + " description=- eeprom=2048 image="),
        Text::npos)
        << listed.Out;
    EXPECT_NE(listed.Out.find(" state=complete known="), Text::npos) << listed.Out;

    Tree.File("site/ba.htm", "second, now longer");
    const TRunResult edited = SendLast(link);
    EXPECT_EQ(edited.Status, 0) << edited.Err;
    const Text line = FirstLine(edited);
    EXPECT_EQ(line.rfind(link + ": last loaded ", 0), 0u) << line;
    const size_t differ = std::stoul(line.substr(line.find("64 pages, ") + 10));
    // The entry's pages (it moves behind the last one), the table's, the zero page.
    EXPECT_LE(differ, 7u) << line;
    EXPECT_NE(edited.Out.find("Download complete: " + std::to_string(differ) + " page"), Text::npos)
        << edited.Out;
    const Text image = CoreImage(Tree.Path("site"));
    const Text stored = ReadFile(eeprom);
    for (const char* path : { "/index.html", "/ba.htm", "/img/logo.gif", "/notes.txt", "/nothing" })
        EXPECT_EQ(ServedThroughTable(stored, path), ServedThroughTable(image, path)) << path;

    // The same board (its EEPROM file, grown in place), now of another size.
    // Stopped, it takes its link away: the next board takes the name again.
    EXPECT_EQ(board->Stop(), 0);
    board.reset();
    ASSERT_TRUE(WriteFixtureFile(eeprom, Text(4096, '\xEE')));
    const Text small = eeprom;
    board = std::make_unique<TTavoBoard>(
        std::vector<Text> { "--eeprom", eeprom, "--link", link, "-q" });
    Tree.Remove("site/img/logo.gif");
    const TRunResult resized = SendLast(link);
    EXPECT_EQ(resized.Status, 0) << resized.Err;
    EXPECT_NE(resized.Out.find(link
                  + ": remembered a 2048 byte EEPROM, the board has 4096; writing the image's "
                    "pages\n"),
        Text::npos)
        << resized.Out;
    EXPECT_EQ(ReadFile(small).substr(0, CoreImage(Tree.Path("site")).size()),
        CoreImage(Tree.Path("site")));

    // Another board is never taken for this one.
    TTavoBoard other({ "--size", "2048", "--link", Tree.Path("qv2"), "-q" });
    EXPECT_EQ(FirstLine(SendLast(Tree.Path("qv2"))),
        Tree.Path("qv2") + ": no load from this machine remembered; writing the image's pages");

    EXPECT_EQ(RunTavoHere({ "boards", "--forget", link }).Out, "forgot " + link + "\n");
    EXPECT_EQ(RunTavoHere({ "boards", "--forget", "all" }).Out, "forgot 1 board\n");
    EXPECT_EQ(RunTavoHere({ "boards" }).Out, "");
}

// Ctrl-C during a load leaves the board holding neither site: its record
// goes, and the next --since last writes the image's pages.
TEST_F(TavoRememberedBoards, AStoppedLoadForgetsTheBoard)
{
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    ASSERT_EQ(SendLast(board.DevicePath()).Status, 0);
    ASSERT_NE(RunTavoHere({ "boards" }).Out, "");

    TChildProcess send({ TAVO_EXE, "send", Tree.Path("site"), "--port", board.DevicePath(),
        "--since", "last", "--whole" });
    EXPECT_EQ(send.ReadLine().rfind(board.DevicePath() + ": last loaded ", 0), 0u);
    const size_t before = board.ReceivedBytes().size();
    ASSERT_TRUE(board.WaitForBytes(before + 1 + 35 * 2, 10s));
    EXPECT_EQ(send.Stop(SIGINT), 1);

    EXPECT_EQ(RunTavoHere({ "boards" }).Out, "");
    EXPECT_EQ(FirstLine(SendLast(board.DevicePath())),
        board.DevicePath() + ": no load from this machine remembered; writing the image's pages");
}

// The address of send --verify is remembered: when another machine has
// loaded the board since, the next --since last load finds it serving
// something else, writes the whole image and checks again; --json tells the
// looks and the repair. The status is 0 because the last check passed.
TEST_F(TavoRememberedBoards, AFastLoadChecksTheBoardsWebSideAndRepairs)
{
    const Text link = Tree.Path("qv");
    const TTavoBoard board({ "--link", link, "--http", "0", "-q" });
    const TRunResult first = SendLast(link, { "--verify", board.Url() });
    EXPECT_EQ(first.Status, 0) << first.Err;
    const Text passed = "verify " + board.Url() + ": checked=8 matched=8 mismatched=0 skipped=0";
    EXPECT_EQ(Lines(first.Out).back(), passed) << first.Out;
    const Text listed = RunTavoHere({ "boards" }).Out;
    EXPECT_TRUE(listed.ends_with(" url=" + board.Url() + "\n")) << listed;

    const auto otherMachine = [this, &link] {
        Tree.File("elsewhere/site/index.html", "<html>another site</html>");
        EXPECT_EQ(RunTavoElsewhere(Tree.Dir("elsewhere/user"),
                      { "send", Tree.Path("elsewhere/site"), "--port", link })
                      .Status,
            0);
    };
    otherMachine();
    Tree.File("site/ba.htm", "second, edited");
    const TRunResult repaired = SendLast(link);
    EXPECT_EQ(repaired.Status, 0) << repaired.Err;
    const std::vector<Text> lines = Lines(repaired.Out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(
        lines[lines.size() - 2].rfind("verify " + board.Url() + ": checked=8 matched=", 0), 0u)
        << repaired.Out;
    EXPECT_NE(lines[lines.size() - 2], passed);
    EXPECT_EQ(lines.back(),
        "the board did not hold what this machine last loaded: wrote the whole image; verify "
        "passed");

    otherMachine();
    const TRunResult json = SendLast(link, { "--json", "-q" });
    EXPECT_EQ(json.Status, 0) << json.Err;
    std::vector<Text> events;
    for (const Text& line : Lines(json.Out))
        if (line.find("\"web_check\"") != Text::npos || line.find("\"repair\"") != Text::npos
            || line.find("\"summary\"") != Text::npos)
            events.push_back(line);
    const Text look = "{\"event\": \"web_check\", \"port\": \"" + link + "\", \"url\": \""
        + board.Url() + "\", \"checked\": 8, ";
    EXPECT_EQ(events,
        (std::vector<Text> {
            look + "\"matched\": 0, \"mismatched\": 8, \"skipped\": 0, \"result\": \"failed\"}",
            "{\"event\": \"repair\", \"port\": \"" + link
                + "\", \"reason\": \"the board did not hold what this machine last loaded\", "
                  "\"result\": \"loaded\"}",
            look + "\"matched\": 8, \"mismatched\": 0, \"skipped\": 0, \"result\": \"passed\"}",
            "{\"event\": \"summary\", \"loaded\": 1, \"failed\": 0, \"status\": 0}" }))
        << json.Out;
}

// A damaged record file is named and ignored.
TEST_F(TavoRememberedBoards, ADamagedRecordIsNamedAndIgnored)
{
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    ASSERT_EQ(SendLast(board.DevicePath()).Status, 0);
    const Text folder = DefaultBoardRecordsFolder();
    const TRunResult listed = RunTavoHere({ "boards" });
    ASSERT_NE(listed.Out, "");
    TSearchRec entry;
    TDirectorySearch search(folder);
    ASSERT_TRUE(search.FindNext(entry));
    const Text file = folder + "/" + entry.Name;
    ASSERT_TRUE(WriteFixtureFile(file, "tavo board record 1\nid=x\n"));

    const TRunResult sent = SendLast(board.DevicePath());
    EXPECT_EQ(sent.Status, 0) << sent.Err;
    EXPECT_NE(sent.Err.find(
                  "tavo: ignored the board record " + file + ": it is damaged: it is cut short\n"),
        Text::npos)
        << sent.Err;
    EXPECT_EQ(FirstLine(sent),
        board.DevicePath() + ": no load from this machine remembered; writing the image's pages");
}

// One board under several names (a link, its device node, a path with
// "..") has one record: a load under one name is never trusted under the
// other, and the third load writes what the second changed.
TEST_F(TavoRememberedBoards, OneBoardUnderTwoNamesHasOneRecord)
{
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    const Text link = Tree.Link(board.DevicePath(), "qv");
    Tree.Dir("dir");
    Tree.File("other/index.html", "<html>B</html>");
    ASSERT_EQ(SendLast(link).Status, 0);
    const TRunResult other = RunTavoHere({ "send", Tree.Path("other"), "--port",
        Tree.Path("dir/../qv"), "--since", "last", "--keep-layout" });
    ASSERT_EQ(other.Status, 0) << other.Err;
    EXPECT_EQ(FirstLine(other).find(": last loaded "), Tree.Path("dir/../qv").size()) << other.Out;

    const TRunResult again = SendLast(link);
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Out.find(" 0 differ"), Text::npos) << again.Out;
    EXPECT_EQ(again.Out.find("Download complete: 0 pages"), Text::npos) << again.Out;
    const TRunResult listed = RunTavoHere({ "boards" });
    EXPECT_EQ(std::count(listed.Out.begin(), listed.Out.end(), '\n'), 1) << listed.Out;
    EXPECT_EQ(RunTavoHere({ "boards", "--forget", board.DevicePath() }).Out,
        "forgot " + board.DevicePath() + "\n");
    const TRunResult none = RunTavoHere({ "boards" });
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err, "tavo: no boards remembered in " + DefaultBoardRecordsFolder() + "\n");
}

// A virtual board without an EEPROM file is another board each run: one
// restarted blank under the same link is not trusted to hold what the last
// one was loaded with.
TEST_F(TavoRememberedBoards, AVirtualBoardRestartedBlankIsAnotherBoard)
{
    const Text link = Tree.Path("qv");
    ASSERT_NO_FATAL_FAILURE(LoadOnceAndStop(link));
    const TTavoBoard board({ "--size", "2048", "--link", link, "-q" });

    const TRunResult again = SendLast(link);
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(FirstLine(again),
        link + ": no load from this machine remembered; writing the image's pages");
}

// A board unplugged (here a virtual one stopped, which takes its link
// away) is forgotten by the port it was loaded on, as "tavo boards" lists it.
TEST_F(TavoRememberedBoards, AGoneBoardIsForgottenByItsPort)
{
    const Text link = Tree.Path("qv");
    ASSERT_NO_FATAL_FAILURE(LoadOnceAndStop(link));

    const TRunResult forgot = RunTavoHere({ "boards", "--forget", link });
    EXPECT_EQ(forgot.Status, 0) << forgot.Err;
    EXPECT_EQ(forgot.Out, "forgot " + link + "\n");
    EXPECT_EQ(RunTavoHere({ "boards" }).Out, "");
    EXPECT_EQ(RunTavoHere({ "boards", "--forget", link }).Err,
        "Error: No board remembered as " + link + "\n");
}

// Run as root with a user's folders (sudo keeping HOME), the records folder
// is another user's: it is refused with its name, and since the board's
// record there cannot be forgotten, no page is written.
TEST_F(TavoRememberedBoards, ARecordsFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    TFakeBoard board(TFakeBoard::TReply::Size(16));
    ASSERT_EQ(SendLast(board.DevicePath()).Status, 0);
    const Text folder = DefaultBoardRecordsFolder();
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const size_t before = board.ReceivedBytes().size();

    const TRunResult sent = SendLast(board.DevicePath());
    EXPECT_EQ(sent.Status, 1);
    EXPECT_NE(sent.Err.find("tavo: ignored the board records in " + folder
                  + ": it belongs to another user\n"),
        Text::npos)
        << sent.Err;
    EXPECT_NE(sent.Err.find("Error: No page written: this machine's record of " + board.DevicePath()
                  + " cannot be forgotten\nCause: " + folder + ": it belongs to another user\n"),
        Text::npos)
        << sent.Err;
    EXPECT_EQ(board.ReceivedBytes().size(), before + 1); // the probe alone
}

} // namespace
