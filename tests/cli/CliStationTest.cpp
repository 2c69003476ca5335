#include "CliFixture.h"
#include "cli/StopSignals.h"
#include "framework/BoardRegistry.h"
#include "support/TFakeBoard.h"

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
