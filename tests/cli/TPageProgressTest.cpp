#include "cli/TPageProgress.h"

#include <gtest/gtest.h>

namespace {

// A plain line at each quarter of the plan: the pages after which one is due,
// once each, however many quarters a single page crosses.
TEST(TPageProgress, OneLinePerQuarterReached)
{
    struct TCase {
        int Max;
        std::vector<int> Told; // the pages after which a line is due
    } const cases[] = {
        { 1, { 1 } },
        { 2, { 1, 2 } },
        { 3, { 1, 2, 3 } },
        { 8, { 2, 4, 6, 8 } },
        { 10, { 3, 5, 8, 10 } },
        { 0, {} },
    };
    for (const TCase& c : cases) {
        TPageProgress progress;
        progress.Plan(c.Max);
        std::vector<int> told;
        for (int page = 1; page <= c.Max; ++page)
            if (progress.Step())
                told.push_back(page);
        EXPECT_EQ(told, c.Told) << c.Max;
        EXPECT_EQ(progress.Line(), "pages " + std::to_string(c.Max) + "/" + std::to_string(c.Max));
    }
}

} // namespace
