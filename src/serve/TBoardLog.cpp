#include "serve/TBoardLog.h"

#include <algorithm>
#include <string>

namespace {

Text Counted(uint64_t count, const Text& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

void TBoardLog::Add(const Text& line, TClock::time_point now)
{
    if (!FOutput)
        return;
    if (FHasLast && line == FLast) {
        if (FRepeats++ == 0)
            FRepeatsSince = now;
        return;
    }
    ShowRepeats(now);
    FLast = line;
    FHasLast = true;
    Emit(line, now);
}

void TBoardLog::AddEach(const Text& line, TClock::time_point now)
{
    if (!FOutput)
        return;
    ShowRepeats(now);
    FHasLast = false;
    Emit(line, now);
}

void TBoardLog::Service(TClock::time_point now)
{
    if (FRepeats > 0 && now >= FRepeatsSince + Span)
        ShowRepeats(now);
    if (FUntold > 0 && now >= FRetryAt && !ReportDropped())
        FRetryAt = now + Span;
}

TBoardLog::TClock::time_point TBoardLog::NextDeadline() const
{
    auto deadline = TClock::time_point::max();
    if (FRepeats > 0)
        deadline = FRepeatsSince + Span;
    if (FUntold > 0)
        deadline = std::min(deadline, FRetryAt);
    return deadline;
}

void TBoardLog::Finish(TClock::time_point now)
{
    ShowRepeats(now);
    ReportDropped();
}

void TBoardLog::Emit(const Text& line, TClock::time_point now)
{
    if (ReportDropped() && FOutput(line)) {
        ++FWritten;
        return;
    }
    ++FDropped;
    if (FUntold++ == 0)
        FRetryAt = now + Span;
}

void TBoardLog::ShowRepeats(TClock::time_point now)
{
    if (FRepeats == 0)
        return;
    const uint64_t repeats = FRepeats;
    FRepeats = 0;
    Emit("log: last line repeated " + Counted(repeats, "time"), now);
}

bool TBoardLog::ReportDropped()
{
    if (FUntold == 0)
        return true;
    if (!FOutput("log: " + Counted(FUntold, "log line") + " dropped"))
        return false;
    ++FWritten;
    FUntold = 0;
    return true;
}
