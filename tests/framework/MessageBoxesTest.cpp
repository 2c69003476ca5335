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
            { K::StandardError, "Cannot open file " + ShownPath("/tmp/html/index.html") + "." },
            { K::StandardError, "odd." } }));
}

// Names in a box cannot hide in it: control bytes and characters that turn
// the text around them are escaped, the line breaks between lines stay.
TEST(MessageBoxes, ShowNamesEscaped)
{
    TRecordedBoxes boxes;
    ShowErrorBox("Cannot open /dev/nul\x1B[2Jl", "one line\nthe next \xE2\x80\xAEtxt.exe");
    ShowInformationBox("Saved \xE2\x80\x8Bsite.dat");
    ShowException("Cannot open file /tmp/\xE2\x81\xA6x\r", "ports: caf\xC3\xA9\t");
    using K = TRecordedBoxes::TKind;
    EXPECT_EQ(boxes.Boxes,
        (std::vector<TRecordedBoxes::TBox> { { K::Error, "Cannot open /dev/nul\\x1B[2Jl",
                                                 "one line\nthe next \\xE2\\x80\\xAEtxt.exe" },
            { K::Information, "Saved \\xE2\\x80\\x8Bsite.dat" },
            { K::StandardError, "Cannot open file /tmp/\\xE2\\x81\\xA6x\\x0D",
                "ports: caf\xC3\xA9\\x09" } }));
}
