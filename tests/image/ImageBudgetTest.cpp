#include "image/ImageBudget.h"
#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageBudget, Lines)
{
    const struct {
        int64_t N;
        const char* Text;
    } numbers[] = { { 0, "0" }, { 999, "999" }, { 1000, "1,000" }, { 32768, "32,768" },
        { 1234567, "1,234,567" }, { -4587, "-4,587" } };
    for (const auto& n : numbers)
        EXPECT_EQ(Thousands(n.N), n.Text);
    EXPECT_EQ(BudgetLine(7835, 32768), "image 7,835 bytes = 24 % of 32,768");
    EXPECT_EQ(BudgetLine(32768, 32768), "image 32,768 bytes = 100 % of 32,768");
    EXPECT_EQ(BudgetLine(623, 65280), "image 623 bytes = 1 % of 65,280");
    // Six entries: the five largest, equal ones in image order.
    EXPECT_EQ(OverBudgetDetail(40000, 32768,
                  { { "/a", 10 }, { "/b", 300 }, { "/c", 20000 }, { "/d", 300 }, { "/e", 5 },
                      { "/f", 1000 } }),
        "The image takes 40,000 bytes, 7,232 over 32,768; largest: /c 20,000, /f 1,000, /b 300, "
        "/d 300, /a 10");
}

TEST(ImageBudget, AnImageLargerThanTheEepromIsRefusedWithItsLargestEntries)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "ab"); // 4 + 95 + 1 + 9 + 2 = 111 bytes, the image 623
    const TSiteImage site = BuildSite(tree.Path("site"));
    EXPECT_NO_THROW(CheckFitsEeprom(site, 623));
    try {
        CheckFitsEeprom(site, 512);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error: File data of 623 bytes does not fit a 512 byte EEPROM");
        EXPECT_EQ(e.Detail(), "The image takes 623 bytes, 111 over 512; largest: /a.htm 111");
    }
}

} // namespace
