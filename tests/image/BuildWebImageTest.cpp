#include "image/BuildWebImage.h"
#include "image/BuildFileData.h"
#include "image/GzipBody.h"

#include "FileDataChecks.h"
#include "framework/Exception.h"
#include "support/ErrorOf.h"
#include "support/Repeated.h"

#include <gtest/gtest.h>

#include <random>

#include <unistd.h>

namespace {

TBuildOptions Web(bool gzipHtml = false)
{
    TBuildOptions options;
    options.Web = true;
    options.GzipHtml = gzipHtml;
    return options;
}

Text Noise(size_t n)
{
    std::mt19937 random(7);
    Text text(n, '\0');
    for (char& c : text)
        c = static_cast<char>(random() & 0xFF);
    return text;
}

// A style sheet of varied rules, about n bytes.
Text Css(size_t n)
{
    std::mt19937 random(11);
    Text text;
    while (text.size() < n)
        text += ".c" + std::to_string(random() % 5000)
            + " { margin: " + std::to_string(random() % 48) + "px; color: #"
            + std::to_string(random() % 1000000) + "; }\n";
    return text;
}

// A real 404 and "/" answered with the index: the status line is the only
// change to the entry, the alias costs no byte.
TEST(BuildWebImage, WorkedImageComesOutByteForByte)
{
    TFixtureTree tree;
    const TFileList list = MakeList(tree, { { "404.html", "no" }, { "index.html", "hi" } }, true);
    const TBuiltImage built = BuildImage(list, Web());
    ASSERT_TRUE(built.Data);

    // /404.html (0xAA) and the empty slots: 0x0200; /index.html (0x2A) and
    // "/" (0x2F): 0x0276, behind the 404 entry of 4 + 114 bytes.
    Text table;
    for (int r = 0; r < 256; ++r)
        table += r == 0x2A || r == 0x2F ? Text("\x02\x76", 2) : Text("\x02\x00", 2);
    const Text expected = table + Text("\x00\x72\x00\x01", 4)
        + "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nServer: QV Web Server\r\n"
          "Content-Type: text/html\r\nConnection: close\r\n\r\nno"
        + Text("\x00\x6B\x00\x01", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nServer: QV Web Server\r\n"
          "Content-Type: text/html\r\nConnection: close\r\n\r\nhi";
    ASSERT_EQ(expected.size(), 741u);
    EXPECT_EQ(Bytes(*built.Data), expected);
    EXPECT_EQ(built.Entry404, 0);
}

// Gzip only where the whole entry, its Content-Encoding line counted, gets
// smaller, and never for formats compressed already or html by default.
TEST(BuildWebImage, GzipsWhereTheEntryGetsSmaller)
{
    const Text css = Repeated(".button { color: #336699; margin: 4px 8px; }\n", 60);
    const struct {
        const char* Title;
        const char* Name;
        Text Content;
        bool GzipHtml;
        bool Gzipped;
    } cases[] = {
        { "css that compresses", "style.css", css, false, true },
        { "svg and json too", "logo.svg", css, false, true },
        { "a tiny css: the header line costs more", "tiny.css", "a{b:c}", false, false },
        { "noise that gzip makes larger", "data.txt", Noise(3000), false, false },
        { "png never", "photo.png", css, false, false },
        { "jpeg never", "photo.jpg", css, false, false },
        { "woff2 never", "font.woff2", css, false, false },
        { "html only when asked", "page.html", css, false, false },
        { "html when asked", "page.html", css, true, true },
        { "an empty file", "empty.js", "", false, false },
        // The limit of one file is on what it stores, not on its size on disk.
        { "1.1 MB of spaces: about a kilobyte stored", "spaces.css", Text(1100000, ' '), false,
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TFixtureTree tree;
        const TFileList list = MakeList(tree, { { c.Name, c.Content } }, true);
        const TBuiltImage built = BuildImage(list, Web(c.GzipHtml));
        ASSERT_TRUE(built.Data);
        const std::vector<TParsedEntry> entries = ParseEntries(*built.Data);
        ASSERT_EQ(entries.size(), 1u);
        const TParsedEntry& entry = entries[0];
        const bool gzipped = entry.Header.find("\r\nContent-Encoding: gzip\r\n") != Text::npos;
        EXPECT_EQ(gzipped, c.Gzipped);
        EXPECT_EQ(entry.Html, list[0]->ContentType == "text/html" ? 1 : 0);
        EXPECT_NE(
            entry.Header.find("Content-Length: " + std::to_string(entry.Body.size()) + "\r\n"),
            Text::npos);
        const int64_t raw = 4 + 95
            + static_cast<int64_t>(std::to_string(c.Content.size()).size()
                + list[0]->ContentType.size() + c.Content.size());
        if (!gzipped) {
            EXPECT_EQ(entry.Body, c.Content);
            EXPECT_EQ(built.Saved[0], 0);
            continue;
        }
        // A gzip member: no name, mtime 0, so every machine makes the same bytes.
        EXPECT_EQ(entry.Body.substr(0, 8), Text("\x1F\x8B\x08\x00\x00\x00\x00\x00", 8));
        EXPECT_EQ(Gunzip(entry.Body, c.Content.size()), c.Content);
        EXPECT_EQ(built.Saved[0], raw - built.Stored[0]);
        EXPECT_GT(built.Saved[0], 0);
    }
}

TEST(BuildWebImage, SameTreeSameBytes)
{
    TFixtureTree tree;
    const TFileList list = MakeList(tree,
        { { "index.html", "<p>home</p>" }, { "app.js", Repeated("let a = 1;\n", 80) } }, true);
    const TBuiltImage first = BuildImage(list, Web());
    const TBuiltImage second = BuildImage(list, Web());
    EXPECT_EQ(Bytes(*first.Data), Bytes(*second.Data));
}

// The fit is decided on the fast compressor's bodies, which the slow one's
// only replace where they are no larger: an image that fits only with the
// slow one's bodies is built all the same.
TEST(BuildWebImage, FitsWhenOnlyTheSlowCompressorsBodiesFit)
{
    const Text css = Css(20000);
    ASSERT_LT(GzipBest(css).size(), GzipFast(css).size());
    TFixtureTree tree;
    const TBuiltImage alone = BuildImage(MakeList(tree, { { "a.css", css } }, true), Web());
    // A gif (stored as it is) that fills the image to its last byte.
    int64_t gif = FileDataLimit - TableSize - alone.Stored[0] - EntryPrefix;
    while (EntryPrefix + static_cast<int64_t>(ResponseHeader(gif, "image/gif").size()) + gif
        > FileDataLimit - TableSize - alone.Stored[0])
        --gif;
    const TFileList list
        = MakeList(tree, { { "a.css", css }, { "b.gif", Noise(static_cast<size_t>(gif)) } }, true);
    const TBuiltImage built = BuildImage(list, Web());
    ASSERT_TRUE(built.Data);
    EXPECT_EQ(built.Data->Size(), FileDataLimit);
    EXPECT_EQ(built.Stored[0], alone.Stored[0]);
}

// A file stores at most 1 MiB; one too large to fit even at deflate's best
// is refused before it is read.
TEST(BuildWebImage, FileThatAloneIsTooLarge)
{
    const struct {
        const char* Name;
        int64_t Size;
        bool Sparse;
    } cases[] = {
        { "noise.txt", (int64_t(1) << 20) + 1, false },
        { "sparse.css", int64_t(1) << 40, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFixtureTree tree;
        const TFileList list = MakeList(
            tree, { { c.Name, c.Sparse ? Text() : Noise(static_cast<size_t>(c.Size)) } }, true);
        if (c.Sparse) {
            ASSERT_EQ(::truncate(list[0]->FullName.c_str(), c.Size), 0);
        }
        const EFileDataTooLarge e = ErrorOf<EFileDataTooLarge>([&] { BuildImage(list, Web()); });
        EXPECT_EQ(e.Detail(),
            "The file " + list[0]->FullName + " alone takes " + std::to_string(c.Size) + " bytes");
    }
}

// Both builders say how much is over and what is big; the web one counts
// what it would store. GIF files are stored as they are, so both agree.
TEST(BuildWebImage, TooLargeNamesTheOverflowAndTheLargestEntries)
{
    for (const bool web : { false, true }) {
        SCOPED_TRACE(web ? "web" : "plain");
        TFixtureTree tree;
        const TFileList list = MakeList(
            tree, { { "a.gif", Noise(40000) }, { "b.gif", Noise(30000) }, { "c.htm", "c" } }, web);
        TBuildOptions options;
        options.Web = web;
        try {
            BuildImage(list, options);
            ADD_FAILURE() << "no error";
        } catch (const EFileDataTooLarge& e) {
            EXPECT_EQ(e.Message(), "Error: File data exceeds 65536 bytes");
            // a.gif: 4 + 95 + 5 + 9 + 40000; the image 512 + 40113 + 30113 + 110.
            EXPECT_EQ(e.Detail(),
                "The image takes 70,848 bytes, 5,312 over 65,536; largest: /a.gif 40,113, "
                "/b.gif 30,113, /c.htm 110");
        }
    }
}

} // namespace

// With Minify each body is stored in the smallest of its forms: a small
// sheet minified, a large one minified and gzipped, a page (no gzip for
// html) minified; a script the minifier refuses as it is, named. A
// fingerprinted name is kept for ever.
TEST(BuildWebImage, MinifiedBodiesInTheirSmallestForms)
{
    TFixtureTree tree;
    const Text bigCss = Css(3000);
    const TFileList list = MakeList(tree,
        { { "app.4e5f6a7b.css", "p {  color : red ; }\n" }, { "big.css", bigCss },
            { "page.html", "<p>  hi  </p>\n<!-- note -->\n" }, { "broken.js", "let a = ;\n" } },
        true);
    TBuildOptions options = Web();
    options.Minify = true;
    const TBuiltImage built = BuildImage(list, options);
    ASSERT_TRUE(built.Data);
    const std::vector<TParsedEntry> entries = ParseEntries(*built.Data);
    ASSERT_EQ(entries.size(), 4u);

    EXPECT_EQ(entries[0].Header + entries[0].Body,
        "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nServer: QV Web Server\r\nContent-Type: "
        "text/css\r\nCache-Control: max-age=31536000, immutable\r\nConnection: close\r\n\r\n"
        "p{color:red}");
    EXPECT_EQ(built.Minified[0], 9); // 21 bytes minified to 12, the length one digit shorter
    EXPECT_EQ(built.Saved[0], 0);

    EXPECT_NE(entries[1].Header.find("Content-Encoding: gzip\r\n"), Text::npos);
    EXPECT_EQ(entries[1].Header.find("Cache-Control"), Text::npos);
    EXPECT_GT(built.Minified[1], 0);
    EXPECT_GT(built.Saved[1], 0);

    EXPECT_EQ(entries[2].Header + entries[2].Body,
        "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nServer: QV Web Server\r\nContent-Type: "
        "text/html\r\nConnection: close\r\n\r\n<p>hi</p>");
    EXPECT_EQ(entries[2].Html, 1);

    EXPECT_EQ(entries[3].Body, "let a = ;\n");
    ASSERT_EQ(built.MinifyRefused.size(), 1u);
    EXPECT_EQ(built.MinifyRefused[0].first, "/broken.js");
    EXPECT_EQ(built.Minified[3], 0);
}
