/*
 * Pins down how a record derives its fields from a file name, a disk folder and a web folder
 * written with backslashes. The web name is the web folder with its slashes turned, followed by
 * the file name; Reference is computed from that web name, and the content type from the
 * extension.
 */
#include "site/TFileRecord.h"

#include <gtest/gtest.h>

TEST(TFileRecord, ReferenceIsTheByteSumOfTheWebName)
{
    // The sum keeps its low eight bits: 0xFF + 0xFF = 0x1FE gives 0xFE. Case counts, so "/a" is
    // 0x2F + 0x61 = 0x90 and "/A" is 0x70.
    const struct {
        Text WebName;
        unsigned Reference;
    } cases[] = {
        { "/index.html", 0x2A }, { "/404.html", 0xAA }, { "/img/a.gif", 0x60 }, { "/", 0x2F },
        { "/a", 0x90 }, { "/A", 0x70 }, { "/A.GIF", 0x74 }, { "/a.gif", 0xF4 }, { "", 0x00 },
        { "/ab.htm", TFileRecord::Filename2Reference("/ba.htm") },
        { "\xFF\xFF", 0xFE }, // bytes count unsigned and wrap
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileRecord::Filename2Reference(c.WebName), c.Reference) << c.WebName;
}

TEST(TFileRecord, ContentTypeComesFromTheLowerCasedExtensionOfTheFileNameOnly)
{
    // Only what follows the last dot of the last path part counts, so the dot in "site.old" gives
    // README no type. 0xC6 is "F" (0x46) with the top bit set; lower-casing must not drop that bit
    // and make "gif" of it.
    const struct {
        Text FullName, ContentType;
    } cases[] = {
        { "/r/index.html", "text/html" },
        { "/r/INDEX.HTM", "text/html" },
        { "/r/Logo.Gif", "image/gif" },
        { "/r/.htm", "text/html" },
        { "/r/page.shtml", "unknown" },
        { "/r/a.jpg", "unknown" },
        { "/r/README", "unknown" },
        { "/r/archive.tar.gz", "unknown" },
        { "/r/page.html.bak", "unknown" },
        { "/r/name.", "unknown" },
        { "/r/.htaccess", "unknown" },
        { "/r/site.old/README", "unknown" },
        { "/r/a.html ", "unknown" },
        { "/r/a.HtMl", "text/html" },
        { "/r/a.gi\xC6", "unknown" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileRecord::ContentTypeOf(c.FullName), c.ContentType) << c.FullName;
}

TEST(TFileRecord, ConstructionJoinsPathsAndTurnsWebSeparators)
{
    const TFileRecord root("index.html", "/tmp/html/", "\\");
    EXPECT_EQ(root.FullName, "/tmp/html/index.html");
    EXPECT_EQ(root.WebName, "/index.html");
    EXPECT_EQ(root.Reference, 0x2A);
    EXPECT_EQ(root.ContentType, "text/html");

    // The disk folder is joined as it stands, doubled slash included.
    const TFileRecord sub("a.gif", "/tmp/html//img/", "\\img\\");
    EXPECT_EQ(sub.FullName, "/tmp/html//img/a.gif");
    EXPECT_EQ(sub.WebName, "/img/a.gif");
    EXPECT_EQ(sub.Reference, 0x60);
    EXPECT_EQ(sub.ContentType, "image/gif");

    EXPECT_EQ(TFileRecord::Back2FowardSlash(""), "");
    EXPECT_EQ(TFileRecord::Back2FowardSlash("\\a/b\\ \xE9"), "/a/b/ \xE9");
}
