#include "protocol/PagePlan.h"
#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Bytes page by page: each letter a page filled with it, "0" a page of zeros.
// cut drops that many bytes from the end, so the last page is partial.
TMemoryStream Pages(const Text& letters, int cut = 0)
{
    Text bytes;
    for (const char c : letters)
        bytes += Text(32, c == '0' ? '\0' : c);
    bytes.resize(bytes.size() - static_cast<size_t>(cut));
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return stream;
}

struct TPlanCase {
    const char* Name;
    Text Image;
    int Cut;
    bool Quick;
    const char* Old; // null: no --since
    Text Written; // one character per page of a 256-byte EEPROM: "x" written
    Text Known = {}; // one character per page of Old: "?" unknown; empty: all known
};

void PrintTo(const TPlanCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TPlanCase PlanCases[] = {
    { "WholeEeprom", "ab", 20, false, nullptr, "xxxxxxxx" },
    { "QuickPartialLastPage", "ab", 20, true, nullptr, "xxx....." },
    { "QuickWholeLastPage", "ab", 0, true, nullptr, "xxx....." },
    { "QuickFillsTheEeprom", "abcdefgh", 0, true, nullptr, "xxxxxxxx" },
    { "QuickOnePageShort", "abcdefg", 0, true, nullptr, "xxxxxxxx" },
    { "SinceSameImage", "abc", 0, false, "abc", "........" },
    { "SinceLastPageShortened", "abc", 3, false, "abc", "..x....." },
    { "SinceSameImageWithoutItsZeroTail", "ab0", 0, false, "ab", "........" },
    { "SinceOnePageChanged", "abcd", 0, false, "abxd", "..x....." },
    { "SinceLongerOldIsZeroed", "ab", 0, false, "abcdef", "..xxxx.." },
    { "SinceShorterOld", "abcd", 0, false, "a", ".xxx...." },
    { "SinceAndQuickStopAtTheZeroPage", "ab", 0, true, "xyzzzz", "xxx....." },
    { "SinceAndQuickSkipInside", "abc", 0, true, "abd", "..x....." },
    { "SinceUnknownPagesAreWritten", "abc", 0, true, "abc", ".x.x....", "k?k?kkkk" },
    { "SinceUnknownPagesBeyondTheImageStayAlone", "a", 0, true, "a", "........", "kk??????" },
};

class PagePlan : public testing::TestWithParam<TPlanCase> { };

TEST_P(PagePlan, WritesOnlyThePagesItMust)
{
    const TPlanCase& c = GetParam();
    const TMemoryStream image = Pages(c.Image, c.Cut);
    TMemoryStream old;
    TSendMode mode;
    mode.Quick = c.Quick;
    if (c.Old) {
        old = Pages(c.Old);
        mode.Since = &old;
        for (const char k : c.Known)
            mode.SinceKnown.push_back(k != '?');
    }

    const TPagePlan plan = PlanPages(image, 256, mode);

    Text written;
    for (const bool w : plan.Write)
        written += w ? 'x' : '.';
    EXPECT_EQ(written, c.Written);
    const auto count = std::count(c.Written.begin(), c.Written.end(), 'x');
    EXPECT_EQ(plan.Written, count);
    EXPECT_EQ(plan.Skipped, 8 - count);
}

INSTANTIATE_TEST_SUITE_P(Modes, PagePlan, testing::ValuesIn(PlanCases),
    [](const testing::TestParamInfo<TPlanCase>& test) { return test.param.Name; });

TEST(PagePlanRefusal, OldImageLargerThanTheEeprom)
{
    const TMemoryStream image = Pages("a");
    const TMemoryStream old = Pages("abcdefghi");
    TSendMode mode;
    mode.Since = &old;
    EXPECT_EQ(ErrorOf<Exception>([&] { PlanPages(image, 256, mode); }).Message(),
        "Error: Old image of 288 bytes does not fit a 256 byte EEPROM");
    const TMemoryStream fits = Pages("abcdefgh");
    mode.Since = &fits;
    EXPECT_EQ(PlanPages(image, 256, mode).Written, 7);
}

} // namespace
