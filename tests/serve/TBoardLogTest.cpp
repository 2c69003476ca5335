#include "serve/TBoardLog.h"
#include "serve/TLogWriter.h"
#include "support/Bytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

using TClock = TBoardLog::TClock;

// A log whose output takes lines only while Open is set.
struct TScriptedLog {
    bool Open = true;
    std::vector<Text> Shown;
    TBoardLog Log { [this](const Text& line) {
        if (Open)
            Shown.push_back(line);
        return Open;
    } };
};

const TClock::time_point T0 = TClock::now();

TEST(BoardLog, RepeatsAreCountedAndShownWhenAnotherLineComesOrASecondHasGone)
{
    TScriptedLog s;
    for (int i = 0; i < 5; ++i)
        s.Log.Add("line: probe answered 23 80", T0 + i * 1ms);
    EXPECT_EQ(s.Log.NextDeadline(), T0 + 1ms + TBoardLog::Span) << "from the first repeat";
    s.Log.Add("http: GET /a.htm slot 2A -> 512", T0 + 10ms);
    s.Log.Add("http: GET /a.htm slot 2A -> 512", T0 + 20ms);
    s.Log.Service(T0 + 500ms);
    EXPECT_EQ(s.Shown.size(), 3u) << "not yet a second";
    s.Log.Service(T0 + 20ms + TBoardLog::Span);
    EXPECT_EQ(s.Log.NextDeadline(), TClock::time_point::max());
    // The same line after its count was shown is counted afresh.
    s.Log.Add("http: GET /a.htm slot 2A -> 512", T0 + 2s);
    s.Log.Finish(T0 + 2s);
    EXPECT_EQ(s.Shown,
        (std::vector<Text> { "line: probe answered 23 80", "log: last line repeated 4 times",
            "http: GET /a.htm slot 2A -> 512", "log: last line repeated 1 time",
            "log: last line repeated 1 time" }));
    EXPECT_EQ(s.Log.Dropped(), 0u);
    EXPECT_EQ(s.Log.Written(), s.Shown.size());
}

TEST(BoardLog, LinesRefusedAreDroppedAndTheirCountShownOnceLinesGoOutAgain)
{
    TScriptedLog s;
    s.Log.Add("a", T0);
    s.Open = false;
    s.Log.Add("b", T0);
    s.Log.Add("c", T0);
    s.Log.Add("c", T0); // a repeat is counted, not dropped
    s.Log.Add("d", T0 + 10ms); // with the repeat count before it: two dropped
    EXPECT_EQ(s.Log.Dropped(), 4u);
    EXPECT_EQ(s.Log.NextDeadline(), T0 + TBoardLog::Span) << "from the first drop";
    s.Log.Service(T0 + TBoardLog::Span); // offered, refused, offered again later
    EXPECT_EQ(s.Log.NextDeadline(), T0 + 2 * TBoardLog::Span);
    s.Open = true;
    s.Log.Add("e", T0 + 1500ms);
    s.Open = false;
    s.Log.Add("f", T0 + 1600ms);
    s.Open = true;
    // Told without another line, once its time has come.
    s.Log.Service(T0 + 1600ms + TBoardLog::Span);
    s.Open = false;
    s.Log.Add("g", T0 + 4s);
    s.Open = true;
    s.Log.Finish(T0 + 4s);
    EXPECT_EQ(s.Shown,
        (std::vector<Text> { "a", "log: 4 log lines dropped", "e", "log: 1 log line dropped",
            "log: 1 log line dropped" }));
    EXPECT_EQ(s.Log.Dropped(), 6u);
    EXPECT_EQ(s.Log.Written(), s.Shown.size());
}

TEST(BoardLog, AnEmptyOutputLogsNothing)
{
    TBoardLog log({});
    log.Add("a");
    log.Add("a");
    log.AddEach("b");
    log.Finish();
    EXPECT_EQ(log.Written() + log.Dropped(), 0u);
    EXPECT_EQ(log.NextDeadline(), TClock::time_point::max());
}

TEST(BoardLog, EachLineOfAnEventIsShownEvenWhenItRepeats)
{
    TScriptedLog s;
    s.Log.Add("site: built 2 files", T0);
    s.Log.AddEach("site: built 2 files", T0);
    s.Log.Add("x", T0);
    s.Log.Add("x", T0);
    s.Log.AddEach("site: built 2 files", T0);
    EXPECT_EQ(s.Shown,
        (std::vector<Text> { "site: built 2 files", "site: built 2 files", "x",
            "log: last line repeated 1 time", "site: built 2 files" }));
}

// A pipe nobody reads: the writer refuses lines once it is full instead of
// waiting, and what the reader finds at last is whole lines only, a long one
// cut to what a pipe takes whole.
TEST(LogWriter, AFullPipeRefusesWholeLinesWithoutWaiting)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_GT(::fcntl(ends[1], F_SETPIPE_SZ, 4096), 0);
    TLogWriter writer(ends[1]);

    std::vector<Text> written;
    const Text longLine = "http: GET /" + Text(3 * TLogWriter::LineLimit, 'x');
    ASSERT_TRUE(writer(longLine));
    written.push_back(longLine.substr(0, TLogWriter::LineLimit - 4) + "...");
    int refused = 0;
    for (int i = 0; i < 500; ++i) {
        const Text line = "line " + std::to_string(i) + Text(static_cast<size_t>(i % 97), '.');
        if (writer(line))
            written.push_back(line);
        else
            ++refused;
    }
    EXPECT_GT(refused, 400);

    ::close(ends[1]);
    const Text got = ReadAll(ends[0]);
    ::close(ends[0]);
    Text expected;
    for (const Text& line : written)
        expected += line + "\n";
    EXPECT_EQ(got, expected);
}

} // namespace
