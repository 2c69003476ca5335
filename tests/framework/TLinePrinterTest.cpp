#include "framework/TLinePrinter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// What a printer wrote, one string per write.
struct TWritten {
    std::vector<Text> Writes;
    TLinePrinter Printer(TPrintOn on)
    {
        // An hour between redraws: an unforced one right after another is
        // never due, whatever the machine's speed.
        return TLinePrinter([this](const Text& bytes) { Writes.push_back(bytes); }, on, 1h);
    }
};

std::function<std::vector<Text>()> BlockOf(std::vector<Text> lines)
{
    return [lines] { return lines; };
}

// On a terminal: lines in place are redrawn over themselves, lines that stay
// go above them, fewer lines clear what is left below, and the escape codes
// are these.
TEST(TLinePrinter, DrawsInPlaceOnATerminal)
{
    TWritten out;
    TLinePrinter printer = out.Printer(TPrintOn::Terminal);
    printer.Show(false, BlockOf({ "a  1/2", "b  probing" })); // the first is always due
    printer.Show(false, BlockOf({ "never" }));
    printer.Show(true, BlockOf({ "a  2/2", "b  1/2" }));
    printer.Print("a: loaded", { "b  2/2" });
    printer.Show(true, BlockOf({}));
    printer.Clear(); // nothing shown: nothing written
    EXPECT_EQ(out.Writes,
        (std::vector<Text> {
            "\ra  1/2\x1b[K\n\rb  probing\x1b[K\n",
            "\x1b[2A\ra  2/2\x1b[K\n\rb  1/2\x1b[K\n",
            "\x1b[2A\r\x1b[Ja: loaded\n\rb  2/2\x1b[K\n",
            "\x1b[1A\x1b[J",
        }));

    out.Writes.clear();
    printer.Show(true, BlockOf({ "bar" }));
    printer.Keep(); // the bar stays; what follows goes below it
    printer.Print("done");
    printer.Show(true, BlockOf({ "x", "y" }));
    printer.Clear();
    EXPECT_EQ(out.Writes,
        (std::vector<Text> {
            "\rbar\x1b[K\n", "done\n", "\rx\x1b[K\n\ry\x1b[K\n", "\x1b[2A\r\x1b[J" }));
}

// In a log only the lines that stay, each ended; on a status line each
// text replaces the last, with no escape code, and redraws are throttled.
TEST(TLinePrinter, PlainLinesInALogAndOnAStatusLine)
{
    TWritten log;
    TLinePrinter printer = log.Printer(TPrintOn::Log);
    printer.Show(true, BlockOf({ "never" }));
    printer.Print("one\ntwo", { "never" });
    printer.Clear();
    EXPECT_EQ(log.Writes, (std::vector<Text> { "one\ntwo\n" }));

    TWritten status;
    TLinePrinter line = status.Printer(TPrintOn::StatusLine);
    line.Show(true, BlockOf({ "1 of 9 pages" }));
    line.Show(false, BlockOf({ "2 of 9 pages" }));
    line.Show(true, BlockOf({ "3 of 9 pages", "never" }));
    line.Print("9 of 9 pages in 1.0 s");
    EXPECT_EQ(status.Writes,
        (std::vector<Text> { "1 of 9 pages", "3 of 9 pages", "9 of 9 pages in 1.0 s" }));
}

} // namespace
