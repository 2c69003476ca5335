#include "CliFixture.h"
#include "cli/StopSignals.h"
#include "framework/BoardRegistry.h"
#include "support/TFakeBoard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class TavoStation : public testing::Test {
protected:
    TavoStation()
    {
        Tree.File("site/a.htm", "a");
        Tree.Dir("system");
    }

    // A board the station sees plugged in, as a running virtual board.
    TFakeBoard& Plug(TFakeBoard::TReply reply)
    {
        Boards.push_back(std::make_unique<TFakeBoard>(reply));
        Plugged.push_back(
            std::make_unique<TBoardRegistration>(Roots.Boards, Boards.back()->DevicePath()));
        return *Boards.back();
    }
    Text Named(const TFakeBoard& board) const
    {
        return board.DevicePath() + " (virtual board, PID " + std::to_string(::getpid()) + ")";
    }

    TFixtureTree Tree;
    TPortRoots Roots = TPortRoots::Under(Tree.Path("system"));
    std::vector<std::unique_ptr<TFakeBoard>> Boards;
    std::vector<std::unique_ptr<TBoardRegistration>> Plugged;
};

} // namespace

// Off a terminal: plain lines per board, a silent port named once, the
// count after each board and the totals on stdout. A board gets the
// image's 20 pages and one page of zeros, as send writes.
TEST_F(TavoStation, PlainLinesAndTheCount)
{
    const TFakeBoard& silent = Plug(TFakeBoard::TReply::None());
    const TFakeBoard& board = Plug(TFakeBoard::TReply::Size(4));
    const TRunResult run = RunTavoHere({ "station", Tree.Path("site"), "--count", "1" }, Roots);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "1 loaded, 0 failed, 0 in progress\n");
    const Text loaded = Named(board) + ": loaded, 21 pages in ";
    EXPECT_NE(run.Err.find(loaded), Text::npos) << run.Err;
    EXPECT_NE(run.Err.find(Named(board) + ": pages 16/21\n"), Text::npos) << run.Err;
    const Text none = "no board answers on " + silent.DevicePath() + "\n";
    EXPECT_NE(run.Err.find(none), Text::npos) << run.Err;
    EXPECT_EQ(run.Err.find(none), run.Err.rfind(none));
    // The first line says what each load takes: 21 pages, 26.08 ms each after the probe.
    const Text first = run.Err.substr(0, run.Err.find('\n') + 1);
    EXPECT_EQ(first.rfind("Loading 622 bytes (sha256 ", 0), 0u) << first;
    EXPECT_NE(first.find(") into each board plugged in, 21 pages, 0.6 s a board; Ctrl-C ends\n"),
        Text::npos)
        << first;
}

// Ctrl-C ends a station after the page in progress: that board failed as a
// stopped send does, and the totals say so.
TEST_F(TavoStation, CtrlCEndsAfterThePageInProgress)
{
    TFakeBoard& board = Plug(TFakeBoard::TReply::Size(0x10)); // 128 pages
    std::thread stopper([&] {
        if (board.WaitForBytes(1 + 4 * 35, 20s))
            RequestStop();
    });
    const TRunResult run = RunTavoHere({ "station", Tree.Path("site") }, Roots);
    stopper.join();
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "0 loaded, 1 failed, 0 in progress\n");
    EXPECT_NE(run.Err.find(Named(board) + ": failed: Error: Download stopped after "), Text::npos)
        << run.Err;
}

// The station's log is the record of what was shipped: a line that a full
// disk cuts short is said once and fails the station, and a log that is no
// regular file (a FIFO would block the start for ever) is refused at once.
TEST_F(TavoStation, ALogThatLosesALineOrIsNoFileFailsTheStation)
{
    Plug(TFakeBoard::TReply::Size(4));
    // As on a full disk: a file may not grow past 8 KiB, which the log is.
    const Text log = Tree.File("log.jsonl", Text(8192, '#'));
    const TRunResult full = RunProgram({ "bash", "-c",
        "trap '' XFSZ && ulimit -f 8 && TAVO_SYSTEM_ROOT=\"$0\" exec \"$@\"", Tree.Path("system"),
        TAVO_EXE, "station", Tree.Path("site"), "--count", "1", "--log", log });
    EXPECT_EQ(full.Status, 1) << full.Err;
    const Text said
        = "tavo: the log " + log + " lost the line of " + Boards[0]->DevicePath() + ": ";
    EXPECT_NE(full.Err.find(said), Text::npos) << full.Err;
    EXPECT_EQ(full.Err.find(said), full.Err.rfind(said)) << full.Err;
    EXPECT_EQ(full.Out, "1 loaded, 0 failed, 0 in progress\n");

    const Text fifo = Tree.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const TRunResult refused
        = RunTavoHere({ "station", Tree.Path("site"), "--count", "1", "--log", fifo }, Roots);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find(fifo), Text::npos) << refused.Err;
    EXPECT_NE(refused.Err.find("It is not a regular file."), Text::npos) << refused.Err;
}

// With two stations on one machine, a board the other one holds is that
// station's: it is named and left alone, and this station does not fail.
TEST_F(TavoStation, ABoardAnotherStationHoldsIsLeftToIt)
{
    const TFakeBoard& held = Plug(TFakeBoard::TReply::Size(4));
    const TFakeBoard& free = Plug(TFakeBoard::TReply::Size(4));
    const int other = ::open(held.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    const TRunResult run = RunTavoHere({ "station", Tree.Path("site"), "--count", "1" }, Roots);
    ::close(other);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "1 loaded, 0 failed, 0 in progress\n");
    EXPECT_NE(run.Err.find(held.DevicePath() + ": left to the program that holds it\n"), Text::npos)
        << run.Err;
    EXPECT_NE(run.Err.find(Named(free) + ": loaded, "), Text::npos) << run.Err;
}

// A station loads as send does: the board's record after it says what the
// station wrote, so a later "--since last" of another image writes the
// pages that differ rather than trusting what send wrote before.
TEST_F(TavoStation, ALoadedBoardIsRememberedAsSendRemembersIt)
{
    const TFakeBoard& board = Plug(TFakeBoard::TReply::Size(4));
    Tree.File("other/a.htm", "b");
    const std::vector<Text> sendA
        = { "send", Tree.Path("site"), "--port", board.DevicePath(), "--since", "last" };
    ASSERT_EQ(RunTavoHere(sendA, Roots).Status, 0);
    const TRunResult station
        = RunTavoHere({ "station", Tree.Path("other"), "--count", "1" }, Roots);
    ASSERT_EQ(station.Status, 0) << station.Err;

    const TRunResult again = RunTavoHere(sendA, Roots);
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Out.find(" from this machine, 32 pages, 1 differ\n"), Text::npos) << again.Out;
    EXPECT_NE(again.Out.find("Download complete: 1 page written, "), Text::npos) << again.Out;
}

// A board unplugged midway fails with the pages it reached, in its line on
// the console and in the log, as a stopped one does.
TEST_F(TavoStation, AFailedBoardLogsThePagesItReached)
{
    TFakeBoard& unplugged = Plug(TFakeBoard::TReply::Size(4));
    unplugged.Vanish(1 + 3 * 35);
    Plug(TFakeBoard::TReply::Size(4));
    const Text log = Tree.Path("log.jsonl");
    const TRunResult run
        = RunTavoHere({ "station", Tree.Path("site"), "--count", "1", "--log", log }, Roots);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(
        run.Err.find(" Stopped after 3 of 21 pages. The board now holds part of the new site"),
        Text::npos)
        << run.Err;
    const Text logged = ReadFile(log);
    EXPECT_NE(logged.find("\"pages\": 3, \"of\": 21, "), Text::npos) << logged;
}
