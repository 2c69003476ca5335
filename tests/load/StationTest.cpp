#include "load/Station.h"
#include "framework/BoardRegistry.h"
#include "framework/TMemoryStream.h"
#include "load/StationLog.h"
#include "support/TFakeBoard.h"
#include "support/TFixtureTree.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr unsigned char SizeByte = 2; // 512 bytes, 16 pages
constexpr size_t PageBytes = 35;

// What a front end would have shown, by port.
class TRecordingStation : public TStationObserver {
public:
    void Message(size_t, const Text&, bool) override { }
    void PagesPlanned(size_t, int) override { }
    void PageWritten(size_t) override { ++Pages; }
    void BoardStarted(size_t, const TSerialPortInfo& port) override
    {
        std::lock_guard held(FLock);
        ++Started[port.Device];
    }
    void BoardEnded(size_t, const TStationBoard& ended, const TStationTotals&) override
    {
        std::lock_guard held(FLock);
        Ended.push_back(ended);
    }
    void NoBoard(size_t, const TSerialPortInfo& port, const TStationTotals&) override
    {
        std::lock_guard held(FLock);
        Silent.push_back(port.Device);
    }

    size_t EndedCount()
    {
        std::lock_guard held(FLock);
        return Ended.size() + Silent.size();
    }
    // The results of a port's boards, in the order they ended.
    std::vector<TBoardResult> Of(const Text& device)
    {
        std::lock_guard held(FLock);
        std::vector<TBoardResult> results;
        for (const TStationBoard& board : Ended)
            if (board.Port.Device == device)
                results.push_back(board.Result);
        return results;
    }

    std::atomic<int> Pages { 0 };
    std::map<Text, int> Started;
    std::vector<TStationBoard> Ended;
    std::vector<Text> Silent;

private:
    std::mutex FLock;
};

class Station : public testing::Test {
protected:
    Station()
    {
        Image.SetSize(100);
        for (int i = 0; i < 100; ++i)
            Image.Memory()[i] = static_cast<uint8_t>(1 + i);
        Options.PollEvery = 20ms;
    }
    ~Station() override
    {
        Stop = true;
        if (Runner.joinable())
            Runner.join();
    }

    // A board that the station sees as plugged in, as a registered virtual
    // board is; unplugged when its registration goes.
    TFakeBoard& Plug(TFakeBoard::TReply reply)
    {
        Boards.push_back(std::make_unique<TFakeBoard>(reply));
        Replug(*Boards.back());
        return *Boards.back();
    }
    void Replug(const TFakeBoard& board)
    {
        Plugged[board.DevicePath()]
            = std::make_unique<TBoardRegistration>(Roots.Boards, board.DevicePath());
    }
    void Unplug(const TFakeBoard& board) { Plugged.erase(board.DevicePath()); }

    void Start()
    {
        Runner = std::thread([this] {
            Totals = RunStation(
                Image, Options, Observer, [this] { return Stop.load(); }, Roots);
        });
    }
    TStationTotals Finish()
    {
        Stop = true;
        Runner.join();
        return Totals;
    }

    TFixtureTree Tree;
    TPortRoots Roots = TPortRoots::Under(Tree.Root()); // no system ports: boards only
    TMemoryStream Image;
    TStationOptions Options;
    TRecordingStation Observer;
    std::vector<std::unique_ptr<TFakeBoard>> Boards;
    std::map<Text, std::unique_ptr<TBoardRegistration>> Plugged;
    std::atomic<bool> Stop { false };
    std::thread Runner;
    TStationTotals Totals;
};

} // namespace

// Boards plugged in are each loaded once, several at once; one whose line
// goes mid-load fails with its message and the others go on; a port where
// nothing answers is named once; a board plugged in again is loaded again.
TEST_F(Station, LoadsEachPlugInOnce)
{
    TFakeBoard& steady = Plug(TFakeBoard::TReply::Size(SizeByte));
    TFakeBoard& pulled = Plug(TFakeBoard::TReply::Size(SizeByte));
    pulled.Vanish(1 + 3 * PageBytes);
    TFakeBoard& silent = Plug(TFakeBoard::TReply::None());
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Observer.EndedCount() == 3; }));

    // A late board: by the time it is done the others were seen many times.
    TFakeBoard& late = Plug(TFakeBoard::TReply::Size(SizeByte));
    ASSERT_TRUE(WaitUntil([&] { return Observer.EndedCount() == 4; }));
    Unplug(steady);
    Replug(steady);
    ASSERT_TRUE(WaitUntil([&] { return Observer.EndedCount() == 5; }));
    const TStationTotals totals = Finish();

    EXPECT_EQ(Observer.Started[steady.DevicePath()], 2);
    EXPECT_EQ(Observer.Started[pulled.DevicePath()], 1);
    EXPECT_EQ(Observer.Started[silent.DevicePath()], 1);
    EXPECT_EQ(Observer.Started[late.DevicePath()], 1);
    ASSERT_EQ(Observer.Of(steady.DevicePath()).size(), 2u);
    for (const TBoardResult& result : Observer.Of(steady.DevicePath())) {
        EXPECT_TRUE(result.Complete);
        EXPECT_EQ(result.EepromSize, 512);
        EXPECT_EQ(result.Written, 16);
    }
    const auto failed = Observer.Of(pulled.DevicePath());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].Complete);
    EXPECT_EQ(failed[0].Outcome.rfind("Write error (Error: ", 0), 0u) << failed[0].Outcome;
    EXPECT_EQ(failed[0].ErrorNumber, EIO);
    EXPECT_EQ(Observer.Silent, std::vector<Text> { silent.DevicePath() });
    EXPECT_EQ(totals.Loaded, 3);
    EXPECT_EQ(totals.Failed, 1);
    EXPECT_EQ(totals.InProgress, 0);
}

// --count: no more boards begun than the count needs, and the station ends
// once they are loaded.
TEST_F(Station, EndsAfterTheCount)
{
    for (int i = 0; i < 3; ++i)
        Plug(TFakeBoard::TReply::Size(SizeByte));
    Options.Count = 2;
    const TStationTotals totals = RunStation(
        Image, Options, Observer, [] { return false; }, Roots);
    EXPECT_EQ(totals.Loaded, 2);
    EXPECT_EQ(Observer.Started.size(), 2u);
}

// A stop ends the boards in progress after their page, as a stopped send.
TEST_F(Station, StopEndsAfterThePageInProgress)
{
    Plug(TFakeBoard::TReply::Size(0x10)); // 128 pages
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Observer.Pages >= 2; }));
    const TStationTotals totals = Finish();
    ASSERT_EQ(Observer.Ended.size(), 1u);
    const TBoardResult& result = Observer.Ended[0].Result;
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Written, Observer.Pages.load());
    EXPECT_LT(result.Written, 128);
    EXPECT_EQ(result.Outcome.rfind("Error: Download stopped after ", 0), 0u);
    EXPECT_EQ(totals.Failed, 1);
}

// Two stations add to one log at once and are then killed: their lines
// never mix. A kill that lands inside a write may cut that station's last
// line short (the kernel stops a write between pages), and the other
// station's next line then follows the cut one; nothing else differs.
TEST(StationLog, LinesStayWholeWhileTwoStationsWrite)
{
    TFixtureTree tree;
    const Text path = tree.Path("boards.jsonl");
    TStationBoard board;
    board.Result.Port = "/dev/ttyUSB0";
    board.Result.Outcome = Text(5000, 'x'); // a line longer than a page of the cache
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            TStationLog log(path, "digest");
            for (;;)
                log.Add(board);
        }
        children.push_back(child);
    }
    ASSERT_TRUE(WaitUntil([&] {
        std::ifstream in(path, std::ios::ate);
        return in && in.tellg() > 2'000'000;
    }));
    for (const pid_t child : children) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::ifstream in(path);
    Text first;
    ASSERT_TRUE(std::getline(in, first));
    Text line;
    size_t lines = 1;
    size_t cut = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (line == first)
            continue;
        ++cut;
        const bool endsWhole = line.size() > first.size()
            && line.compare(line.size() - first.size(), first.size(), first) == 0;
        EXPECT_TRUE(endsWhole || first.rfind(line, 0) == 0) << "line " << lines;
    }
    EXPECT_LE(cut, children.size());
    EXPECT_GT(lines, 100u);
}

// A failure's error text goes without the space the window's texts end in,
// and its errno is null when no system call failed (never 0, nor the
// serial component's -1).
TEST(StationBoardJson, ErrorsAndTheirNumbers)
{
    const struct {
        Text Outcome;
        int ErrorNumber;
        bool Stopped;
        const char* Members;
    } cases[] = {
        { "Write error (Error: 5) ", 5, false,
            "\"result\": \"failed\", \"error\": \"Write error (Error: 5)\", \"detail\": null, "
            "\"errno\": 5" },
        { "Invalid device handle, access denied (Error: -1) ", -1, false,
            "\"result\": \"failed\", \"error\": \"Invalid device handle, access denied (Error: "
            "-1)\", \"detail\": null, \"errno\": null" },
        { "Download stopped after 3 of 40 pages", 0, true,
            "\"result\": \"stopped\", \"error\": \"Download stopped after 3 of 40 pages\", "
            "\"detail\": null, \"errno\": null" },
    };
    for (const auto& c : cases) {
        TStationBoard board;
        board.Time = "2026-12-15T22:41:07Z";
        board.Result.Port = "/dev/ttyUSB1";
        board.Result.Outcome = c.Outcome;
        board.Result.ErrorNumber = c.ErrorNumber;
        board.Result.Stopped = c.Stopped;
        const Text json = StationBoardJson(board, "ab");
        EXPECT_NE(json.find(c.Members), Text::npos) << json;
    }
}
