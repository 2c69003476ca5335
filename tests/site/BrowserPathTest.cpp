#include "site/BrowserPath.h"
#include "site/TFileRecord.h"

#include <gtest/gtest.h>

namespace {

// What Chromium sends for a name typed into a link, byte for byte.
TEST(BrowserPath, EncodesWhatTheUrlStandardsPathRulesEncode)
{
    const struct {
        Text Name, Path;
    } cases[] = {
        { "/index.html", "/index.html" },
        { "/my page.html", "/my%20page.html" },
        { "/caf\xC3\xA9.html", "/caf%C3%A9.html" },
        { "/\xE2\x82\xAC/a.css", "/%E2%82%AC/a.css" },
        { "/a\"b<c>d`e{f}.txt", "/a%22b%3Cc%3Ed%60e%7Bf%7D.txt" },
        { "/q?.html", "/q%3F.html" },
        { "/h#1.html", "/h%231.html" },
        { "/tab\t.txt", "/tab%09.txt" },
        { "/del\x7F", "/del%7F" },
        // Kept: a typed '%' goes out as it is, and the characters paths allow.
        { "/100%.html", "/100%.html" },
        { "/a%20b.html", "/a%20b.html" },
        { "/~user/a+b=c&d;e,f@g!h$i'j(k)l*m:n[o]p|q^r.txt",
            "/~user/a+b=c&d;e,f@g!h$i'j(k)l*m:n[o]p|q^r.txt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserPath(c.Name), c.Path) << c.Name;
}

// Under web types a record takes the slot of the path a browser sends and
// keeps its name as written; without them the window's byte-exact slot.
TEST(BrowserPath, WebRecordsTakeTheSlotOfTheEncodedPath)
{
    const TFileRecord web("my page.html", "/site/", "\\", true);
    EXPECT_EQ(web.WebName, "/my page.html");
    EXPECT_EQ(web.Path, "/my%20page.html");
    EXPECT_EQ(web.Reference, TFileRecord::Filename2Reference("/my%20page.html"));
    EXPECT_EQ(web.Reference, 0x1C);

    const TFileRecord plain("my page.html", "/site/", "\\");
    EXPECT_EQ(plain.Path, "/my page.html");
    EXPECT_EQ(plain.Reference, 0xB5);
}

} // namespace
