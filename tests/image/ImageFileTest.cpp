/*
 * Tests two ways of loading an image file: LoadImageFile, which limits the size, and
 * LoadSourceImage, which also demands a valid image. Refusals are compared as whole messages, file
 * name included. The parameterised part goes the other way: it builds a site, saves its image and
 * loads it back, so a check too strict for real builds fails here.
 */
#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "image/ImageCheck.h"
#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

Text RefusalOf(const std::function<void()>& load)
{
    return ErrorOf<Exception>(load).Message();
}

TEST(LoadImageFile, RefusesAFileLargerThanAnyImageBeforeReadingIt)
{
    TFixtureTree tree;
    const Text huge = tree.File("huge.dat");
    // 5 << 30 is 5,368,709,120, more than 32 bits hold: cut to 32 bits it would read 1,073,741,824
    // and the message would name the wrong size.
    ASSERT_EQ(::truncate(huge.c_str(), 5LL << 30), 0); // sparse: no disk and no time
    const Text over = tree.File("over.dat", Text(65537, '\x01'));
    TMemoryStream image;
    for (const auto& [name, size] : { std::pair { huge, "5368709120" }, { over, "65537" } })
        EXPECT_EQ(RefusalOf([&] { LoadImageFile(name, image); }),
            "Error: " + name + " is too large for an image: " + size
                + " bytes, more than the 65536 that its table's 16-bit offsets can reach");
    // Neither refused load may leave bytes in the caller's stream.
    EXPECT_EQ(image.Size(), 0);

    // Exactly 65,536 bytes pass, though they form no valid image: every slot would hold 0x0101 =
    // 257, which lies inside the table.
    LoadImageFile(tree.File("full.dat", Text(65536, '\x01')), image);
    EXPECT_EQ(image.Size(), 65536);
}

TEST(LoadSourceImage, RefusesAFileThatIsNoImageNamingTheFirstProblem)
{
    TFixtureTree tree;
    const struct {
        Text Content;
        Text Problem;
    } cases[] = {
        { "", "image of 0 bytes is shorter than its 512-byte table" },
        { "just some notes", "image of 15 bytes is shorter than its 512-byte table" },
        { Text(4096, '\0'), "no entries" },
    };
    for (const auto& c : cases) {
        const Text name = tree.File("source.dat", c.Content);
        EXPECT_EQ(RefusalOf([&] { LoadSourceImage(name); }),
            "Error: " + name + " is not a valid image: " + c.Problem);
    }
}

// The check must never refuse what "tavo build" writes or the window saves
// as Test.dat (the same bytes): sites at the edges of what a build makes.
struct TSiteCase {
    const char* Name;
    std::function<void(TFixtureTree&)> Make;
};

void PrintTo(const TSiteCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The zero-filled sites guard against taking an entry's own zeros for unused bytes behind the
// image. NearTheLimit comes to 512 + 4 + 95 + 5 + 9 + 64,800 = 65,425 bytes, 111 below the limit
// of 65,536.
const TSiteCase SiteCases[] = {
    { "OneEmptyFile", [](TFixtureTree& t) { t.File("site/index.htm"); } },
    { "LargerThanASmallEeprom",
        [](TFixtureTree& t) {
            t.File("site/index.htm", Text(3000, 'h'));
            t.File("site/404.html", "not here");
        } },
    { "EndingInZeros", [](TFixtureTree& t) { t.File("site/z.bin", "\x01" + Text(2000, '\0')); } },
    { "AllZeroFiles",
        [](TFixtureTree& t) {
            t.File("site/a.bin", Text(100, '\0'));
            t.File("site/b.bin", Text(100, '\0'));
        } },
    { "Files256",
        [](TFixtureTree& t) {
            // As many files as the table has slots, with bodies of 0 to 255 bytes.
            for (int i = 0; i < 256; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "site/f%03d.htm", i);
                t.File(name, Text(static_cast<size_t>(i), 'x'));
            }
        } },
    { "NearTheLimit", [](TFixtureTree& t) { t.File("site/big.gif", Text(64800, '\xFF')); } },
};

class BuiltImage : public testing::TestWithParam<TSiteCase> { };

TEST_P(BuiltImage, PassesTheCheckAsSaved)
{
    TFixtureTree tree;
    GetParam().Make(tree);
    const TSiteImage site = BuildSite(tree.Path("site"));
    const Text saved = tree.Path("Test.dat");
    site.Image.Data->SaveToFile(saved);

    // A refusal throws and fails the test; comparing the bytes also catches a load that drops
    // trailing zeros.
    EXPECT_EQ(Bytes(*LoadSourceImage(saved)), Bytes(*site.Image.Data));
}

INSTANTIATE_TEST_SUITE_P(Sites, BuiltImage, testing::ValuesIn(SiteCases),
    [](const testing::TestParamInfo<TSiteCase>& test) { return test.param.Name; });

} // namespace
