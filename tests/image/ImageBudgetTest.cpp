#include "image/ImageBudget.h"
#include "image/LoadTime.h"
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
    const struct {
        int64_t Image, Eeprom, Pages;
        const char* Line;
    } budgets[] = {
        // 232 pages of image and one of zeros: 0.1 s probe + 233 * 26.08 ms.
        { 7417, 32768, -1, "image 7,417 bytes = 23 % of 32,768; a load writes 233 pages, 6.1 s" },
        // Never more pages than the EEPROM has.
        { 32768, 32768, -1,
            "image 32,768 bytes = 100 % of 32,768; a load writes 1024 pages, 26.8 s" },
        { 623, 65280, -1, "image 623 bytes = 1 % of 65,280; a load writes 21 pages, 0.6 s" },
        { 623, 65280, 2040, "image 623 bytes = 1 % of 65,280; a load writes 2040 pages, 53.3 s" },
        { 0, 2048, 1, "image 0 bytes = 0 % of 2,048; a load writes 1 page, 0.1 s" },
        { 1080, 32768, 0, "image 1,080 bytes = 3 % of 32,768" }, // the board's record decides
        { 32911, 32768, -1, "image 32,911 bytes, 143 over 32,768" },
        { 7417, 0, -1, "image 7,417 bytes; the board reports no EEPROM (size 0)" },
    };
    for (const auto& b : budgets)
        EXPECT_EQ(BudgetLine(b.Image, b.Eeprom, b.Pages), b.Line);
    EXPECT_EQ(EntrySeconds(300), "0.26"); // 10 pages
    EXPECT_EQ(EntrySeconds(32), "0.02");
    EXPECT_EQ(EntrySeconds(0), "0.00");
    EXPECT_EQ(EntrySeconds(4000), "3.26"); // 125 pages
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
