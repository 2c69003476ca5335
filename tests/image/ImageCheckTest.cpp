/*
 * Applies one change per case to a freshly built two-file image and compares the text ImageFault
 * returns, word for word. The image is built anew for each case, so no case sees another's damage.
 */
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

// The table takes 512 bytes and the first entry 114, so the second starts at 626 and ends at 744.
// Cut to 743, its 4 leading bytes and length of 114 run one byte over. A blank chip has 0xFFFF in
// its slots too, yet the entry is named: entries are checked before slots.
const TFaultCase FaultCases[] = {
    { "AsBuilt", [](Text&) {}, "" },
    { "InAnEepromWithZerosBehind", [](Text& image) { image += Text(1000, '\0'); }, "" },
    { "ShorterThanTheTable", [](Text& image) { image.resize(511); },
        "image of 511 bytes is shorter than its 512-byte table" },
    { "LastEntryCut", [](Text& image) { image.resize(image.size() - 1); },
        "entry at 626: length 114 runs past the end of the image (743 bytes)" },
    { "SlotToNowhere", [](Text& image) { image[1] = 3; },
        "slots 0x00 hold 515, which is not the start of an entry" },
    { "NoEntries", [](Text& image) { image.resize(512); },
        "slots 0xBE hold 512, which is not the start of an entry" },
    { "NoEntriesAndNoSlots", [](Text& image) { image.assign(512, '\0'); }, "no entries" },
    { "BlankChip", [](Text& image) { image.assign(2048, '\xFF'); },
        "entry at 512: length 65535 runs past the end of the image (2048 bytes)" },
};

class ImageCheck : public testing::TestWithParam<TFaultCase> { };

TEST_P(ImageCheck, FindsTheFirstFault)
{
    TFixtureTree tree;
    const TFileList list
        = MakeList(tree, { { "index.htm", "hello" }, { "404.html", "not found" } });
    Text image = Bytes(*BuildFileData(list));
    // Must come before data() and size() are read, since a resize can move the bytes.
    GetParam().Change(image);

    EXPECT_EQ(ImageFault(reinterpret_cast<const uint8_t*>(image.data()),
                  static_cast<int64_t>(image.size())),
        GetParam().Fault);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageCheck, testing::ValuesIn(FaultCases),
    [](const testing::TestParamInfo<TFaultCase>& test) { return test.param.Name; });

} // namespace
