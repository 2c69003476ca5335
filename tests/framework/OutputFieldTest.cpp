#include "framework/OutputField.h"

#include <gtest/gtest.h>

namespace {

struct TFieldCase {
    Text Value;
    Text AsField; // key=value output
    Text AsName; // a name that fills its line
};

const TFieldCase Cases[] = {
    { "/index.html", "/index.html", "/index.html" },
    { "/my page.htm", "\"/my page.htm\"", "/my page.htm" },
    { "/a,b;c", "\"/a,b;c\"", "/a,b;c" },
    { "/q\"\\", "\"/q\\\"\\\\\"", "/q\"\\" },
    { "/\xC3\xA9t\xC3\xA9", "\"/\\xC3\\xA9t\\xC3\\xA9\"", "/\xC3\xA9t\xC3\xA9" },
    { "/\xF0\x9F\x98\x80", "\"/\\xF0\\x9F\\x98\\x80\"", "/\xF0\x9F\x98\x80" },
    { "", "\"\"", "\"\"" },
    { "-", "\"-\"", "-" },
    // A forged second record, a terminal's escape and its C1 form.
    { "/a\n2A:/b", "\"/a\\x0A2A:/b\"", "\"/a\\x0A2A:/b\"" },
    { "/\x1B[2J", "\"/\\x1B[2J\"", "\"/\\x1B[2J\"" },
    { "/\xC2\x9B", "\"/\\xC2\\x9B\"", "\"/\\xC2\\x9B\"" },
    { "/\x7F", "\"/\\x7F\"", "\"/\\x7F\"" },
    // Not UTF-8: a lone Latin-1 byte, a cut sequence, an overlong "/", a
    // surrogate, a code point past U+10FFFF.
    { "/caf\xE9", "\"/caf\\xE9\"", "\"/caf\\xE9\"" },
    { "/\xC3", "\"/\\xC3\"", "\"/\\xC3\"" },
    { "/\xC0\xAF", "\"/\\xC0\\xAF\"", "\"/\\xC0\\xAF\"" },
    { "/\xED\xA0\x80", "\"/\\xED\\xA0\\x80\"", "\"/\\xED\\xA0\\x80\"" },
    { "/\xF4\x90\x80\x80", "\"/\\xF4\\x90\\x80\\x80\"", "\"/\\xF4\\x90\\x80\\x80\"" },
    // Blanks a reader would lose at either end, and a quote that would
    // read as the start of a quoted name.
    { "/d.htm ", "\"/d.htm \"", "\"/d.htm \"" },
    { " x", "\" x\"", "\" x\"" },
    { "\"x", "\"\\\"x\"", "\"\\\"x\"" },
};

TEST(OutputField, QuotesWhatAReaderCouldMisread)
{
    for (const TFieldCase& c : Cases) {
        SCOPED_TRACE(c.AsField);
        EXPECT_EQ(Field(c.Value), c.AsField);
        EXPECT_EQ(NameField(c.Value), c.AsName);
    }
}

} // namespace
