#include "image/ImageCheck.h"

#include "FileDataChecks.h"
#include "image/BuildFileData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TFaultCase {
    const char* Name;
    std::function<void(Text&)> Change; // applied to a built image of two files
    Text Fault;
};

void PrintTo(const TFaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TFaultCase FaultCases[] = {
    { "AsBuilt", [](Text&) {}, "" },
    { "InAnEepromWithZerosBehind", [](Text& image) { image += Text(1000, '\0'); }, "" },
    { "ShorterThanTheTable", [](Text& image) { image.resize(511); },
        "shorter than its 512-byte table" },
    { "LastEntryCut", [](Text& image) { image.resize(image.size() - 1); },
        "entry at 626 is cut off or has no header" },
    { "SlotToNowhere", [](Text& image) { image[1] = 3; }, "slot 0 leads to no entry" },
    { "NoEntries", [](Text& image) { image.resize(512); }, "no entries" },
    { "BlankChip", [](Text& image) { image.assign(2048, '\xFF'); },
        "entry at 512 is cut off or has no header" },
};

class ImageCheck : public testing::TestWithParam<TFaultCase> { };

TEST_P(ImageCheck, FindsTheFirstFault)
{
    TFixtureTree tree;
    const TFileList list
        = MakeList(tree, { { "index.htm", "hello" }, { "404.html", "not found" } });
    Text image = Bytes(*BuildFileData(list));
    GetParam().Change(image);

    EXPECT_EQ(ImageFault(reinterpret_cast<const uint8_t*>(image.data()),
                  static_cast<int64_t>(image.size())),
        GetParam().Fault);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageCheck, testing::ValuesIn(FaultCases),
    [](const testing::TestParamInfo<TFaultCase>& test) { return test.param.Name; });

} // namespace
