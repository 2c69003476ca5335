#include "cli/TConsoleHost.h"
#include "cli/ProgressText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Two pages and then a result or an error, as a download reports them.
struct TShown {
    Text Out;
    Text Err;
};

TShown Download(bool terminal, bool fails)
{
    std::ostringstream out;
    std::ostringstream err;
    TConsole console(out, err, terminal);
    TConsoleHost host(console);
    host.SetProgressMax(2);
    host.StepProgress();
    host.StepProgress();
    if (fails)
        host.ShowError("Error: it failed", "What to try.");
    else
        host.ShowInformation("Download complete");
    return { out.str(), err.str() };
}

// In a log, a line per quarter; on a terminal one bar redrawn in place, drawn
// whole at the last page and ended before the result or the error.
TEST(TConsoleHost, PlainLinesInALogAndABarOnATerminal)
{
    const TShown log = Download(false, false);
    EXPECT_EQ(log.Err, "Writing 2 pages of 32 bytes, 0.1 s\npages 1/2\npages 2/2\n");
    EXPECT_EQ(log.Out, "Download complete\n");
    EXPECT_EQ(WritingText(1), "Writing 1 page of 32 bytes, 0.1 s");
    EXPECT_EQ(WritingText(233), "Writing 233 pages of 32 bytes, 6.1 s");

    const TShown bar = Download(true, false);
    EXPECT_EQ(bar.Err.rfind("\r[" + Text(30, '.') + "] 0/2 pages\x1b[K", 0), 0u) << bar.Err;
    const Text last = "\r[" + Text(30, '#') + "] 2/2 pages";
    const size_t end = bar.Err.rfind(last);
    ASSERT_NE(end, Text::npos) << bar.Err;
    EXPECT_EQ(bar.Err.substr(bar.Err.size() - 4), "\x1b[K\n");
    EXPECT_EQ(bar.Out, "Download complete\n");

    const TShown failed = Download(true, true);
    const Text said = "\x1b[K\nError: it failed\nWhat to try.\n";
    EXPECT_EQ(failed.Err.substr(failed.Err.size() - said.size()), said);
    EXPECT_EQ(failed.Out, "");
}

} // namespace
