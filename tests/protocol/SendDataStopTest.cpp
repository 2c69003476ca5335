#include "protocol/TDownloadFixture.h"

// A stop at the edges of a download, as the window's close or a console's
// Ctrl-C: before the first page nothing is written; once the last page has
// gone the download is complete, and a console says so.

namespace {

using TKind = TFakeHost::TKind;
using TBoxes = std::vector<TFakeHost::TBox>;

enum class TStopAt { Start, ProbePause, FirstPage, LastPage };

struct TStopCase {
    const char* Name;
    TStopAt At;
    bool Console; // a host that still reports after a stop
    int Pages; // written of 8
    bool Complete;
    bool Told; // "Download complete" shown
};

void PrintTo(const TStopCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TStopCase StopCases[] = {
    { "WindowAtStart", TStopAt::Start, false, 0, false, false },
    { "ConsoleAtStart", TStopAt::Start, true, 0, false, false },
    { "WindowInProbePause", TStopAt::ProbePause, false, 0, false, false },
    { "ConsoleInProbePause", TStopAt::ProbePause, true, 0, false, false },
    { "ConsoleOnFirstPage", TStopAt::FirstPage, true, 1, false, false },
    { "WindowOnLastPage", TStopAt::LastPage, false, 8, true, false },
    { "ConsoleOnLastPage", TStopAt::LastPage, true, 8, true, true },
};

class SendDataStop : public TDownloadFixture, public testing::WithParamInterface<TStopCase> { };

TEST_P(SendDataStop, WritesWholePagesAndTellsTheOutcome)
{
    const TStopCase& c = GetParam();
    MakeImage(100);
    Port.Replies = "\x23\x01";
    Host.Reports = c.Console;
    Host.IsTerminated = c.At == TStopAt::Start;
    Host.OnSleep = [&](int milliseconds) {
        if (c.At == TStopAt::ProbePause && milliseconds == 100)
            Host.IsTerminated = true;
    };
    Host.OnProcessMessages = [&] {
        if ((c.At == TStopAt::FirstPage && Host.Pumps == 1)
            || (c.At == TStopAt::LastPage && Host.Pumps == 8))
            Host.IsTerminated = true;
    };

    const TSendOutcome outcome = SendData(Host, Port, &Image, "Com2");

    EXPECT_EQ(outcome.Complete, c.Complete);
    // What a console's "Download stopped after N of M pages" is made of.
    EXPECT_EQ(outcome.Stopped, !c.Complete);
    EXPECT_EQ(outcome.Written, c.Pages);
    EXPECT_EQ(outcome.Planned, 8);

    EXPECT_EQ(Port.Writes.size(), 1u + 4u * static_cast<size_t>(c.Pages));
    TBoxes boxes { { TKind::Information, "Found QV with 256 byte EEPROM" } };
    if (c.Told)
        boxes.push_back({ TKind::Information, "Download complete" });
    EXPECT_EQ(Host.Boxes, boxes);
    EXPECT_FALSE(Port.Opened());
    EXPECT_FALSE(Host.Hourglass);
    EXPECT_EQ(Host.Position, 0);
    EXPECT_TRUE(Host.BuildEnabled);
}

INSTANTIATE_TEST_SUITE_P(Edges, SendDataStop, testing::ValuesIn(StopCases),
    [](const testing::TestParamInfo<TStopCase>& test) { return test.param.Name; });

} // namespace
