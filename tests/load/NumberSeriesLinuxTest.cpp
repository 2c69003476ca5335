#include "framework/Exception.h"
#include "load/NumberSeries.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Two stations at once: one in a child process, two more as threads of this
// one, each with its own series object on the same folder.
TEST(NumberSeries, StationsInTwoProcessesNeverGiveOneNumberTwice)
{
    TFixtureTree tree;
    const Text folder = tree.Path("series");
    constexpr int Each = 150;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TNumberSeries series(folder, "tray", 1);
        for (int i = 0; i < Each; ++i) {
            const int64_t number = series.Take().value_or(-1);
            if (::write(pipe[1], &number, sizeof number) != sizeof number)
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::vector<int64_t> mine[2];
    {
        std::jthread threads[2];
        for (int t = 0; t < 2; ++t)
            threads[t] = std::jthread([&, t] {
                TNumberSeries series(folder, "tray", 1);
                for (int i = 0; i < Each; ++i)
                    mine[t].push_back(series.Take().value_or(-1));
            });
    }
    std::set<int64_t> given(mine[0].begin(), mine[0].end());
    given.insert(mine[1].begin(), mine[1].end());
    int64_t number = 0;
    int fromChild = 0;
    while (::read(pipe[0], &number, sizeof number) == sizeof number) {
        given.insert(number);
        ++fromChild;
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fromChild, Each);
    EXPECT_EQ(given.size(), size_t(3 * Each));
    EXPECT_EQ(*given.begin(), 1);
    EXPECT_EQ(*given.rbegin(), 3 * Each);
}

// A link at the series' file or its lock is never followed, nor written
// through.
TEST(NumberSeries, RefusesALink)
{
    TFixtureTree tree;
    const Text folder = tree.Dir("series");
    const Text elsewhere = tree.File("elsewhere", "tavo number series\nname link\nnext 7\n");
    tree.Link(elsewhere, "series/link.series");
    EXPECT_THROW(TNumberSeries(folder, "link", 1).Take(), EFOpenError);
    tree.Link(elsewhere, "series/locked.series.lock");
    EXPECT_THROW(TNumberSeries(folder, "locked", 1).Take(), EFCreateError);
    EXPECT_EQ(ReadFile(elsewhere), "tavo number series\nname link\nnext 7\n");
}

} // namespace
