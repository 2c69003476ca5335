#include "load/BoardTemplate.h"
#include "framework/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

const std::map<Text, Text> Values {
    { "number", "417" },
    { "serial", "A50285BI" },
    { "port", "/dev/ttyUSB3" },
    { "mac", "02:00:00:00:00:2a" },
};

struct TRenderCase {
    const char* Template;
    const char* Rendered;
};

TEST(BoardTemplate, FieldsPaddingAndLiteralBraces)
{
    const TRenderCase cases[] = {
        { "{number}", "417" },
        { "unit {number:5}", "unit 00417" },
        { "{number:2}", "417" }, // never cut
        { "{number:0}", "417" },
        { "{\"unit\": {number}, \"serial\": \"{serial}\"}",
            "{\"unit\": 417, \"serial\": \"A50285BI\"}" },
        { "{} { number} {number } {:3} {number:} {number:x} {",
            "{} { number} {number } {:3} "
            "{number:} {number:x} {" },
        { "{{number}}", "{417}" },
        { "{mac}{port}", "02:00:00:00:00:2a/dev/ttyUSB3" },
        { "{number:1234}", "{number:1234}" }, // no width that long
        { "}{", "}{" },
    };
    for (const auto& [text, rendered] : cases)
        EXPECT_EQ(TBoardTemplate(text).Render(Values), rendered) << text;
}

// A value from outside stays a value in the file's type; the template's own
// text stays as written.
TEST(BoardTemplate, ValuesEscapedForTheFilesType)
{
    const std::map<Text, Text> values { { "number", "7" },
        { "note", "say \"hi\" \\ <b>&'\n\x01" } };
    const char* const text = "{\"n\": {number:3}, \"note\": \"{note}\"} <i>&amp;</i>";
    const struct {
        const char* WebName;
        const char* Rendered;
    } cases[] = {
        { "/device.json",
            "{\"n\": 007, \"note\": \"say \\\"hi\\\" \\\\ <b>&'\\u000A\\u0001\"} <i>&amp;</i>" },
        { "/Device.JSON",
            "{\"n\": 007, \"note\": \"say \\\"hi\\\" \\\\ <b>&'\\u000A\\u0001\"} <i>&amp;</i>" },
        { "/unit.html",
            "{\"n\": 007, \"note\": \"say &quot;hi&quot; \\ &lt;b&gt;&amp;&#39;\n\x01\"} "
            "<i>&amp;</i>" },
        { "/unit.htm",
            "{\"n\": 007, \"note\": \"say &quot;hi&quot; \\ &lt;b&gt;&amp;&#39;\n\x01\"} "
            "<i>&amp;</i>" },
        { "/unit.xhtml",
            "{\"n\": 007, \"note\": \"say &quot;hi&quot; \\ &lt;b&gt;&amp;&#39;\n\x01\"} "
            "<i>&amp;</i>" },
        { "/unit.txt", "{\"n\": 007, \"note\": \"say \"hi\" \\ <b>&'\n\x01\"} <i>&amp;</i>" },
        { "/json", "{\"n\": 007, \"note\": \"say \"hi\" \\ <b>&'\n\x01\"} <i>&amp;</i>" },
    };
    for (const auto& [webName, rendered] : cases)
        EXPECT_EQ(TBoardTemplate(text).Render(values, FieldEscapeOf(webName)), rendered) << webName;
}

TEST(BoardTemplate, FieldsOnceInOrderAndTheWidestWidth)
{
    const TBoardTemplate board("{serial} {number:3} {serial} {number:6} {number}");
    EXPECT_EQ(board.Fields(), (std::vector<Text> { "serial", "number" }));
    EXPECT_EQ(board.Width("number"), 6);
    EXPECT_EQ(board.Width("serial"), 0);
    // Four spaces; serial 10 twice; number 4, at least its width each time.
    EXPECT_EQ(board.LongestSize({ { "serial", 10 }, { "number", 4 } }), 4 + 20 + 4 + 6 + 4);
}

TEST(BoardTemplate, AnUnknownFieldIsNamedWithTheNearest)
{
    const TBoardTemplate board("{\"n\": {number}, \"s\": \"{serail}\"}");
    const auto error = ErrorOf<Exception>([&] {
        board.Check({ "number", "serial", "port" }, "device.json.in");
    });
    EXPECT_EQ(error.Message(), "Error: Unknown field {serail} in device.json.in");
    EXPECT_EQ(error.Detail(), "Its fields: {number}, {serial}, {port}. Did you mean {serial}?");

    const auto width = ErrorOf<Exception>([&] {
        TBoardTemplate("{port:8}").Check({ "number", "port" }, "t");
    });
    EXPECT_EQ(width.Message(), "Error: Only {number} takes a width: {port:8} in t");
    EXPECT_NO_THROW(TBoardTemplate("{number:8} {port}").Check({ "number", "port" }, "t"));
}

} // namespace
