#include "framework/MessageBoxes.h"
#include "framework/EventDispatch.h"
#include "framework/Exception.h"
#include "support/TRecordedBoxes.h"

#include <gtest/gtest.h>

TEST(StandardErrorText, AppendsDotOnlyAfterBytesThatSortAfterDot)
{
    const struct {
        Text In, Out;
    } cases[] = {
        { "Cannot open file /tmp/html/a.htm", "Cannot open file /tmp/html/a.htm." },
        { "Stream read error", "Stream read error." },
        { "Port already assigned (open) (Error: -1) ",
            "Port already assigned (open) (Error: -1) " },
        { "Done.", "Done." },
        { "(x)", "(x)" },
        { "ends in /", "ends in /." }, // "/" is 0x2F
        { "ends in -", "ends in -" }, // "-" is 0x2D
        { "caf\xC3\xA9", "caf\xC3\xA9." }, // bytes above 0x7F sort after "."
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardErrorText(c.In), c.Out) << c.In;
}

TEST(DispatchEvent, ShowsEscapedExceptionAndSkipsTheRest)
{
    TRecordedBoxes boxes;
    bool rest = false;
    DispatchEvent([&] {
        throw EFOpenError("/tmp/html/index.html");
        rest = true;
    });
    DispatchEvent([] { throw std::runtime_error("odd"); });
    EXPECT_FALSE(rest);
    using K = TRecordedBoxes::TKind;
    EXPECT_EQ(boxes.Boxes,
        (std::vector<TRecordedBoxes::TBox> {
            { K::StandardError, "Cannot open file /tmp/html/index.html." },
            { K::StandardError, "odd." } }));
}
