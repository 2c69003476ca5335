#include "load/NumberSeries.h"
#include "framework/Exception.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

TEST(NumberSeries, GoesOnAfterARestartAndNeverBelowWhatItGave)
{
    TFixtureTree tree;
    const Text folder = tree.Path("state/tavo/series");
    EXPECT_EQ(TNumberSeries::Kept(folder, "/device.json"), std::nullopt);
    {
        TNumberSeries series(folder, "/device.json", 417);
        EXPECT_EQ(series.Next(), 417);
        EXPECT_EQ(series.Take(), 417);
        EXPECT_EQ(series.Take(), 418);
    }
    EXPECT_EQ(ReadFile(folder + "/%2Fdevice.json.series"),
        "tavo number series\nname /device.json\nnext 419\n");
    // Started again with the same first number, or a lower one: on from 419.
    EXPECT_EQ(TNumberSeries(folder, "/device.json", 417).Take(), 419);
    EXPECT_EQ(TNumberSeries(folder, "/device.json", 1).Take(), 420);
    // A higher first number jumps ahead; the numbers between are never given.
    EXPECT_EQ(TNumberSeries(folder, "/device.json", 500).Take(), 500);
    EXPECT_EQ(TNumberSeries::Kept(folder, "/device.json"), 501);
    // Another series counts on its own.
    EXPECT_EQ(TNumberSeries(folder, "line-2", 1).Take(), 1);
}

TEST(NumberSeries, ARangeEndsAtItsLast)
{
    TFixtureTree tree;
    TNumberSeries series(tree.Path("series"), "tray", 8, 9);
    EXPECT_EQ(series.Take(), 8);
    EXPECT_EQ(series.Take(), 9);
    EXPECT_EQ(series.Next(), std::nullopt);
    EXPECT_EQ(series.Take(), std::nullopt);
    EXPECT_EQ(TNumberSeries::Kept(tree.Path("series"), "tray"), 10);

    // Without a last one the highest ends it, so the next is always kept.
    TNumberSeries open(tree.Path("series"), "open", 999'999'999'999'999'999);
    EXPECT_EQ(open.Take(), 999'999'999'999'999'999);
    EXPECT_EQ(open.Take(), std::nullopt);
    EXPECT_EQ(TNumberSeries::Kept(tree.Path("series"), "open"), 1'000'000'000'000'000'000);
}

// Two stations of one process at once, each with its own series object on
// the same folder: the lock, not the object, keeps them apart.
TEST(NumberSeries, StationsAtOnceNeverGiveOneNumberTwice)
{
    TFixtureTree tree;
    const Text folder = tree.Path("series");
    constexpr int Each = 100;
    std::vector<int64_t> mine[3];
    {
        std::jthread threads[3];
        for (int t = 0; t < 3; ++t)
            threads[t] = std::jthread([&, t] {
                TNumberSeries series(folder, "tray", 1);
                for (int i = 0; i < Each; ++i)
                    mine[t].push_back(series.Take().value_or(-1));
            });
    }
    std::set<int64_t> given;
    for (const auto& numbers : mine)
        given.insert(numbers.begin(), numbers.end());
    EXPECT_EQ(given.size(), size_t(3 * Each));
    EXPECT_EQ(*given.begin(), 1);
    EXPECT_EQ(*given.rbegin(), 3 * Each);
}

TEST(NumberSeries, RefusesADamagedFile)
{
    TFixtureTree tree;
    const Text folder = tree.Dir("series");
    tree.File("series/tray.series", "tavo number series\nname tray\nnext 12x\n");
    const auto damaged = ErrorOf<Exception>([&] { TNumberSeries(folder, "tray", 1).Take(); });
    EXPECT_EQ(damaged.Message(), "Error: The series file " + folder + "/tray.series is damaged");
    EXPECT_EQ(ReadFile(folder + "/tray.series"), "tavo number series\nname tray\nnext 12x\n");

    // Another series' file under this name is no file of this series either.
    tree.File("series/b.series", "tavo number series\nname a\nnext 3\n");
    EXPECT_THROW(TNumberSeries(folder, "b", 1).Take(), Exception);
}

TEST(NumberSeries, FileNamesStayInTheFolder)
{
    EXPECT_EQ(SeriesFileName("/device.json"), "%2Fdevice.json.series");
    EXPECT_EQ(SeriesFileName("../x"), "%2E.%2Fx.series");
    EXPECT_EQ(SeriesFileName("a b\\c"), "a%20b%5Cc.series");
    const Text longName(300, 'n');
    const Text file = SeriesFileName(longName);
    EXPECT_LE(file.size(), 255U);
    EXPECT_NE(file, SeriesFileName(longName + "m"));
}

} // namespace
