#include "framework/OutputField.h"

#include <gtest/gtest.h>

namespace {

struct TFieldCase {
    Text Value;
    Text AsField; // key=value output
    Text AsName; // a name that fills its line
    Text AsShown; // on a terminal or in the window, in running text
};

const TFieldCase Cases[] = {
    { "/index.html", "/index.html", "/index.html", "/index.html" },
    { "/my page.htm", "\"/my page.htm\"", "/my page.htm", "/my page.htm" },
    { "/a,b;c", "\"/a,b;c\"", "/a,b;c", "/a,b;c" },
    { "/q\"\\", "\"/q\\\"\\\\\"", "/q\"\\", "/q\"\\" },
    { "/caf\xC3\xA9.htm", "\"/caf\\xC3\\xA9.htm\"", "/caf\xC3\xA9.htm", "/caf\xC3\xA9.htm" },
    { "/\xF0\x9F\x98\x80", "\"/\\xF0\\x9F\\x98\\x80\"", "/\xF0\x9F\x98\x80", "/\xF0\x9F\x98\x80" },
    { "", "\"\"", "\"\"", "" },
    { "-", "\"-\"", "-", "-" },
    // A forged second record, a tab, a terminal's escape and its C1 form.
    { "/a\n2A:/b", "\"/a\\x0A2A:/b\"", "\"/a\\x0A2A:/b\"", "/a\\x0A2A:/b" },
    { "/a\tb", "\"/a\\x09b\"", "\"/a\\x09b\"", "/a\\x09b" },
    { "/\x1B[2J", "\"/\\x1B[2J\"", "\"/\\x1B[2J\"", "/\\x1B[2J" },
    { "/\xC2\x9B", "\"/\\xC2\\x9B\"", "\"/\\xC2\\x9B\"", "/\\xC2\\x9B" },
    { "/\x7F", "\"/\\x7F\"", "\"/\\x7F\"", "/\\x7F" },
    // Not UTF-8: a lone Latin-1 byte, a cut sequence, overlong forms of "/",
    // a surrogate, a code point past U+10FFFF.
    { "/caf\xE9", "\"/caf\\xE9\"", "\"/caf\\xE9\"", "/caf\\xE9" },
    { "/\xC3", "\"/\\xC3\"", "\"/\\xC3\"", "/\\xC3" },
    { "/\xC0\xAF", "\"/\\xC0\\xAF\"", "\"/\\xC0\\xAF\"", "/\\xC0\\xAF" },
    { "/\xE0\x80\xAF", "\"/\\xE0\\x80\\xAF\"", "\"/\\xE0\\x80\\xAF\"", "/\\xE0\\x80\\xAF" },
    { "/\xED\xA0\x80", "\"/\\xED\\xA0\\x80\"", "\"/\\xED\\xA0\\x80\"", "/\\xED\\xA0\\x80" },
    { "/\xF4\x90\x80\x80", "\"/\\xF4\\x90\\x80\\x80\"", "\"/\\xF4\\x90\\x80\\x80\"",
        "/\\xF4\\x90\\x80\\x80" },
    // Characters that make a name read as another: a right-to-left override
    // ("/lmth.exe" shown as "/exe.html"), a zero-width space, a byte order
    // mark, a line separator, an isolate; the ordinary letter beside one
    // stays as it is in running text.
    { "/\xE2\x80\xAElmth.exe", "\"/\\xE2\\x80\\xAElmth.exe\"", "\"/\\xE2\\x80\\xAElmth.exe\"",
        "/\\xE2\\x80\\xAElmth.exe" },
    { "/a\xE2\x80\x8B.htm", "\"/a\\xE2\\x80\\x8B.htm\"", "\"/a\\xE2\\x80\\x8B.htm\"",
        "/a\\xE2\\x80\\x8B.htm" },
    { "/\xEF\xBB\xBFindex.htm", "\"/\\xEF\\xBB\\xBFindex.htm\"", "\"/\\xEF\\xBB\\xBFindex.htm\"",
        "/\\xEF\\xBB\\xBFindex.htm" },
    { "/a\xE2\x80\xA8z", "\"/a\\xE2\\x80\\xA8z\"", "\"/a\\xE2\\x80\\xA8z\"", "/a\\xE2\\x80\\xA8z" },
    { "/\xC3\xA9\xE2\x81\xA6x", "\"/\\xC3\\xA9\\xE2\\x81\\xA6x\"",
        "\"/\\xC3\\xA9\\xE2\\x81\\xA6x\"", "/\xC3\xA9\\xE2\\x81\\xA6x" },
    // Blanks a reader would lose at either end, and a quote that would
    // read as the start of a quoted name.
    { "/d.htm ", "\"/d.htm \"", "\"/d.htm \"", "/d.htm " },
    { " x", "\" x\"", "\" x\"", " x" },
    { "\"x", "\"\\\"x\"", "\"\\\"x\"", "\"x" },
};

TEST(OutputField, QuotesOrEscapesWhatAReaderCouldMisread)
{
    for (const TFieldCase& c : Cases) {
        SCOPED_TRACE(c.AsField);
        EXPECT_EQ(Field(c.Value), c.AsField);
        EXPECT_EQ(NameField(c.Value), c.AsName);
        EXPECT_EQ(ShownText(c.Value), c.AsShown);
        EXPECT_EQ(ShownText(c.AsShown), c.AsShown) << "escaping again changes nothing";
        EXPECT_TRUE(ValidUtf8(c.AsShown));
    }
}

// Columns line up when each name takes as many columns as a terminal gives it.
TEST(OutputField, DisplayWidthCountsColumnsNotBytes)
{
    const std::pair<Text, size_t> cases[] = {
        { "/index.html", 11 },
        { "/caf\xC3\xA9", 5 }, // é, two bytes
        { "/cafe\xCC\x81", 5 }, // e and a combining acute
        { "/\xE6\x97\xA5\xE6\x9C\xAC", 5 }, // two wide CJK characters
        { "/\xF0\x9F\x98\x80", 3 }, // an emoji
        { "/caf\xE9", 5 }, // a byte outside UTF-8
        { "", 0 },
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(DisplayWidth(text), width) << text;
}

TEST(OutputField, MessagesKeepTheirLineBreaksOnly)
{
    EXPECT_EQ(ShownText("Cannot open /dev/nul\x1B[2Jl\r\nSerial ports here: none.", true),
        "Cannot open /dev/nul\\x1B[2Jl\\x0D\nSerial ports here: none.");
    EXPECT_EQ(ShownText("a\nb", false), "a\\x0Ab");
}

TEST(OutputField, Utf8IsStrict)
{
    const struct {
        Text Bytes;
        bool Valid;
    } cases[] = {
        { "", true },
        { "plain", true },
        { "caf\xC3\xA9", true },
        { "\xE2\x80\xAE", true },
        { "\xED\x9F\xBF", true }, // U+D7FF, the last before the surrogates
        { "\xEE\x80\x80", true }, // U+E000, the first after them
        { "\xF0\x9F\x98\x80", true },
        { "\xF4\x8F\xBF\xBF", true }, // U+10FFFF
        { "\x80", false },
        { "caf\xE9", false },
        { "\xC3", false },
        { "\xE2\x80", false },
        { "\xF0\x9F\x98", false },
        { "\xC3(", false },
        { "\xC0\xAF", false },
        { "\xC1\xBF", false },
        { "\xE0\x80\xAF", false },
        { "\xE0\x9F\xBF", false }, // U+07FF in three bytes
        { "\xF0\x8F\xBF\xBF", false }, // U+FFFF in four bytes
        { "\xED\xA0\x80", false },
        { "\xED\xBF\xBF", false },
        { "\xF4\x90\x80\x80", false },
        { "\xF5\x80\x80\x80", false },
        { "\xFF", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidUtf8(c.Bytes), c.Valid) << c.Bytes;
}

TEST(OutputField, JsonStringsAreJsonWithValidUtf8)
{
    const struct {
        Text Value;
        Text Json;
    } cases[] = {
        { "", "\"\"" },
        { "FT232R USB UART", "\"FT232R USB UART\"" },
        { "a\"b\\c", "\"a\\\"b\\\\c\"" },
        { "\x01\t\n\x1F\x7F", "\"\\u0001\\u0009\\u000A\\u001F\\u007F\"" },
        { "caf\xC3\xA9 \xE2\x80\xAE", "\"caf\xC3\xA9 \xE2\x80\xAE\"" },
        // Bytes that are not UTF-8: each from 0x80 up as the code point of
        // its number, the well-formed ones beside them too.
        { "caf\xE9", "\"caf\\u00E9\"" },
        { "\xC3\xA9\xE9", "\"\\u00C3\\u00A9\\u00E9\"" },
        { "A\xED\xA0\x80Z", "\"A\\u00ED\\u00A0\\u0080Z\"" },
        { "A\xF4\x90\x80\x80Z", "\"A\\u00F4\\u0090\\u0080\\u0080Z\"" },
        { "A\xE0\x80\xAFZ", "\"A\\u00E0\\u0080\\u00AFZ\"" },
        { "A\xE2\x80", "\"A\\u00E2\\u0080\"" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.Value), c.Json) << c.Value;
        EXPECT_TRUE(ValidUtf8(JsonString(c.Value)));
    }
}

} // namespace
