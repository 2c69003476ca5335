#include "support/RunTavoHere.h"

#include <gtest/gtest.h>

namespace {

// The virtual board lives on a pseudo-terminal: on Windows it refuses in
// one line, whatever its options, and with the status of a command that
// cannot run as asked.
TEST(CliBoardWin32, RefusesInOneLine)
{
    for (const std::vector<Text>& args :
        { std::vector<Text> { "board" }, std::vector<Text> { "board", "--http", "0", "-q" } }) {
        const TRunResult run = RunTavoHere(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "tavo: board needs a pseudo-terminal and runs on Linux only\n");
    }
}

} // namespace
