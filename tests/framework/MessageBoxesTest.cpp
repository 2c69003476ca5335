#include "framework/MessageBoxes.h"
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

// Names in a box cannot hide in it: control bytes and characters that turn
// the text around them are escaped, the line breaks between lines stay.
TEST(MessageBoxes, ShowNamesEscaped)
{
    TRecordedBoxes boxes;
    ShowException("Cannot open file /tmp/\xE2\x81\xA6x\r", "one line\nports: caf\xC3\xA9\t");
    using K = TRecordedBoxes::TKind;
    EXPECT_EQ(boxes.Boxes,
        (std::vector<TRecordedBoxes::TBox> {
            { K::StandardError, "Cannot open file /tmp/\\xE2\\x81\\xA6x\\x0D",
                "one line\nports: caf\xC3\xA9\\x09" } }));
}
