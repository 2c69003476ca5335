#include "image/SiteImage.h"

#include "site/TDirectoryScan.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

// Names beyond ASCII are UTF-8 bytes in the web names, the References and
// the image, whatever the system stores them as (UTF-16 on Windows): one
// tree gives these lines and bytes on every system.
TEST(NonAsciiSite, ScanAndImageAreTheSameBytesEverywhere)
{
    TFixtureTree tree;
    tree.File("site/caf\xC3\xA9.htm", "\xC3\xA9");
    tree.File("site/Zebra.htm", "Z");
    tree.File("site/\xE6\x97\xA5\xE6\x9C\xAC/\xC3\xBC.gif", "G");

    const TSiteImage site = BuildSite(tree.Path("site"));

    std::vector<Text> lines;
    for (const auto& record : site.Files)
        lines.push_back(DisplayLine(*record));
    // Byte order: "Z" (5A) before "c" (63) before the folder's E6.
    const std::vector<Text> expectedLines
        = { "9A:/Zebra.htm", "3C:/caf\xC3\xA9.htm", "91:/\xE6\x97\xA5\xE6\x9C\xAC/\xC3\xBC.gif" };
    EXPECT_EQ(lines, expectedLines);

    Text table(512, '\0');
    table.replace(2 * 0x9A, 2, "\x02\x00", 2);
    table.replace(2 * 0x3C, 2, "\x02\x6E", 2);
    table.replace(2 * 0x91, 2, "\x02\xDD", 2);
    const Text expected = table + Text("\x00\x6A\x00\x01", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nServer: QV Web Server\r\n"
          "Content-Type: text/html\r\nConnection: close\r\n\r\nZ"
        + Text("\x00\x6B\x00\x01", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nServer: QV Web Server\r\n"
          "Content-Type: text/html\r\nConnection: close\r\n\r\n\xC3\xA9"
        + Text("\x00\x6A\x00\x00", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nServer: QV Web Server\r\n"
          "Content-Type: image/gif\r\nConnection: close\r\n\r\nG";
    ASSERT_EQ(expected.size(), 843u);
    ASSERT_TRUE(site.Image.Data);
    EXPECT_EQ(Bytes(*site.Image.Data), expected);
}

} // namespace
