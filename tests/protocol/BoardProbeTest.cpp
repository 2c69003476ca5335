#include "protocol/BoardProbe.h"
#include "support/TFakePort.h"

#include <gtest/gtest.h>

namespace {

using TOutcome = TProbeReply::TOutcome;

TEST(BoardProbe, ReadsThePresenceReplyAfterThePause)
{
    const struct {
        Text Replies;
        int WriteResult; // what the probe's write returns
        TOutcome Outcome;
        int Size;
    } cases[] = {
        { "\x23\x04", 1, TOutcome::Found, 1024 },
        { "\x23\xFF"
          "extra",
            1, TOutcome::Found, 65280 },
        { "\x23", 1, TOutcome::Found, 0 },
        { Text("\x23\x00", 2), 1, TOutcome::Found, 0 },
        { "\x3F\x23\x04", 1, TOutcome::NoAnswer, 0 }, // an echo of the probe
        { "", 1, TOutcome::NoAnswer, 0 },
        { "\x23\x04", -1, TOutcome::WriteTimeout, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Replies));
        TFakePort port;
        port.Replies = c.Replies;
        port.WriteResults[0] = c.WriteResult;
        port.Open();
        std::vector<int> pauses;
        const TProbeReply reply = ProbeBoard(port, [&](int ms) { pauses.push_back(ms); });
        EXPECT_EQ(reply.Outcome, c.Outcome);
        EXPECT_EQ(reply.Size, c.Size);
        EXPECT_EQ(port.Wire(), "\x3F");
        EXPECT_EQ(pauses, c.WriteResult == 1 ? std::vector<int> { 100 } : std::vector<int> {});
    }
}

} // namespace
