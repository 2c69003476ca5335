#include "image/BuildFileData.h"

#include "FileDataChecks.h"
#include "framework/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

namespace {

class BuildFileDataTest : public ::testing::Test {
protected:
    TFixtureTree Tree;
};

// The images the firmware was written against, byte for byte.
TEST_F(BuildFileDataTest, WorkedImagesComeOutByteForByte)
{
    {
        const TFileList list
            = MakeList(Tree, { { "index.htm", "hello" }, { "404.html", "not found" } });
        const TBuiltImage built = BuildImage(list);
        const auto& image = built.Data;
        ASSERT_TRUE(image);

        Text table;
        for (int r = 0; r < 256; ++r)
            table += r == 190 ? Text("\x02\x00", 2) : Text("\x02\x72", 2);
        const Text expected = table + Text("\x00\x6E\x00\x01", 4)
            + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nServer: QV Web Server\r\n"
              "Content-Type: text/html\r\nConnection: close\r\n\r\nhello"
            + Text("\x00\x72\x00\x01", 4)
            + "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nServer: QV Web Server\r\n"
              "Content-Type: text/html\r\nConnection: close\r\n\r\nnot found";
        ASSERT_EQ(expected.size(), 744u);
        EXPECT_EQ(Bytes(*image), expected);
        EXPECT_EQ(image->Position(), 744);
        EXPECT_EQ(built.Position404, 626);
    }
    {
        const TFileList list = MakeList(Tree, { { "a.htm", "ab" } });
        const TBuiltImage built = BuildImage(list);
        const auto& image = built.Data;
        ASSERT_TRUE(image);

        Text table(512, '\0');
        table[14] = '\x02';
        const Text expected = table + Text("\x00\x6B\x00\x01", 4)
            + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nServer: QV Web Server\r\n"
              "Content-Type: text/html\r\nConnection: close\r\n\r\nab";
        ASSERT_EQ(expected.size(), 623u);
        EXPECT_EQ(Bytes(*image), expected);
        EXPECT_EQ(built.Position404, 0);
    }
}

// Which entry each file's slot leads to, and where the empty slots lead.
struct TSlotCase {
    const char* Title;
    std::vector<TTreeFile> Files;
    std::vector<int> Owner; // per file: the entry its slot holds the offset of
    int Fill; // the entry empty slots hold the offset of; -1 for 0
};

const TSlotCase SlotCases[] = {
    { "404.html in a subdirectory fills every empty slot",
        { { "index.htm", "<p>home</p>" }, { "img/404.html", "gone" } }, { 0, 1 }, 1 },
    { "of two 404.html the later one wins",
        { { "404.html", "first" }, { "sub/404.html", "second" }, { "a.htm", "a" } }, { 0, 1, 2 },
        1 },
    { "only the bare name 404.html, byte for byte, makes a 404 entry",
        { { "404.HTML", "x" }, { "404.htm", "y" }, { "404.html.bak", "z" }, { "my404.html", "m" },
            { "404.html/page.htm", "p" } },
        { 0, 1, 2, 3, 4 }, -1 },
    { "a shared Reference goes to the later file",
        { { "ab.htm", "first" }, { "ba.htm", "second, longer" } }, { 1, 1 }, -1 },
    { "a 404 entry whose slot a later file took is still the fill",
        { { "404.html", "nf" }, { "440.html", "other" } }, { 1, 1 }, 0 },
};

TEST_F(BuildFileDataTest, SlotsLeadToTheRightEntries)
{
    for (const auto& c : SlotCases) {
        SCOPED_TRACE(c.Title);
        TFixtureTree tree;
        const TFileList list = MakeList(tree, c.Files);
        const TBuiltImage built = BuildImage(list);
        const auto& image = built.Data;
        ASSERT_TRUE(image);

        // Every file has its entry, in list order, and the image ends with the last.
        const auto entries = ParseEntries(*image);
        ASSERT_EQ(entries.size(), c.Files.size());
        ASSERT_EQ(built.Offsets.size(), c.Files.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(built.Offsets[i], entries[i].Offset);
            EXPECT_EQ(entries[i].Body, c.Files[i].Content);
            EXPECT_EQ(entries[i].Header,
                ExpectedHeader(std::to_string(c.Files[i].Content.size()), list[i]->ContentType));
        }
        EXPECT_EQ(image->Position(), image->Size());

        const int64_t fill = c.Fill < 0 ? 0 : entries[static_cast<size_t>(c.Fill)].Offset;
        EXPECT_EQ(built.Position404, fill);
        EXPECT_EQ(built.Entry404, c.Fill);
        std::set<int> taken;
        for (size_t i = 0; i < list.size(); ++i) {
            taken.insert(list[i]->Reference);
            EXPECT_EQ(ReadSlot(image->Memory(), list[i]->Reference),
                entries[static_cast<size_t>(c.Owner[i])].Offset)
                << list[i]->WebName;
        }
        for (int r = 0; r < 256; ++r) {
            if (!taken.count(r)) {
                EXPECT_EQ(ReadSlot(image->Memory(), r), fill) << "slot " << r;
            }
        }
    }
}

// The header and html flag follow the content type; Content-Length is plain decimal.
TEST_F(BuildFileDataTest, EntriesCarryContentTypeAndLength)
{
    struct TRow {
        TTreeFile File;
        const char* ContentLength;
        const char* ContentType;
        uint16_t Html;
    };
    const TRow rows[] = {
        { { "page.HTML", "<html></html>" }, "13", "text/html", 1 },
        { { "notes.txt", "plain" }, "5", "unknown", 0 },
        { { "img/logo.gif", Text("GIF89a\0\xFF", 8) }, "8", "image/gif", 0 },
        { { "empty.htm", "" }, "0", "text/html", 1 },
        { { "big.htm", Text(1000, 'x') }, "1000", "text/html", 1 },
    };
    std::vector<TTreeFile> files;
    for (const auto& row : rows)
        files.push_back(row.File);
    const TFileList list = MakeList(Tree, files);
    const auto image = BuildFileData(list);
    ASSERT_TRUE(image);

    const auto entries = ParseEntries(*image);
    ASSERT_EQ(entries.size(), std::size(rows));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(rows[i].File.Path);
        EXPECT_EQ(entries[i].Header, ExpectedHeader(rows[i].ContentLength, rows[i].ContentType));
        EXPECT_EQ(entries[i].Body, rows[i].File.Content);
        EXPECT_EQ(entries[i].Html, rows[i].Html);
        EXPECT_EQ(GetWord16(image->Memory() + entries[i].Offset),
            entries[i].Header.size() + entries[i].Body.size());
    }
}

// Nothing of one build reaches into the next.
TEST_F(BuildFileDataTest, BuildsAreIndependent)
{
    const TFileList with404 = MakeList(Tree, { { "index.htm", "home" }, { "err/404.html", "nf" } });
    const auto first = BuildFileData(with404);
    const auto second = BuildFileData(with404);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Bytes(*first), Bytes(*second));

    const TFileList without404 = MakeList(Tree, { { "index.htm", "home" } });
    const TBuiltImage built = BuildImage(without404);
    const auto& third = built.Data;
    ASSERT_TRUE(third);
    EXPECT_EQ(built.Position404, 0);
    for (int r = 0; r < 256; ++r) {
        if (r != without404[0]->Reference) {
            EXPECT_EQ(ReadSlot(third->Memory(), r), 0) << "slot " << r;
        }
    }

    EXPECT_EQ(BuildFileData(TFileList {}), nullptr);
}

// Two builds at once, each with its own 404 entry at its own offset, fill
// their empty slots as each does alone: what one build sets is its own. The
// 404 comes early and many files follow, so the other build runs meanwhile.
TEST_F(BuildFileDataTest, BuildsOnTwoThreadsKeepTheirOwn404)
{
    std::vector<TTreeFile> first { { "one/404.html", "gone" } };
    std::vector<TTreeFile> second { { "two/index.htm", Text(300, 'i') }, { "two/404.html", "x" } };
    for (int i = 0; i < 40; ++i) {
        first.push_back({ "one/a" + std::to_string(i) + ".htm", "a" });
        second.push_back({ "two/b" + std::to_string(i) + ".htm", "b" });
    }
    const TFileList lists[] = { MakeList(Tree, first), MakeList(Tree, second) };
    Text alone[2];
    int32_t fills[2];
    for (int i = 0; i < 2; ++i) {
        const TBuiltImage built = BuildImage(lists[i]);
        alone[i] = Bytes(*built.Data);
        fills[i] = built.Position404;
    }
    ASSERT_EQ(fills[0], 512);
    ASSERT_NE(fills[1], 512);

    for (int round = 0; round < 20; ++round) {
        std::latch start(2);
        Text together[2];
        {
            std::vector<std::jthread> builds;
            for (int i = 0; i < 2; ++i)
                builds.emplace_back([&, i] {
                    start.arrive_and_wait();
                    together[i] = Bytes(*BuildImage(lists[i]).Data);
                });
        }
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(together[i] == alone[i])
                << "build " << i << " differs from its build alone in round " << round;
    }
}

// A file gone since the scan stops the build with the framework's open error,
// and no part-built image comes back (the sanitizer would see it leak).
TEST_F(BuildFileDataTest, MissingFileStopsTheBuild)
{
    const TFileList list
        = MakeList(Tree, { { "index.htm", "home" }, { "gone.htm", "x" }, { "c.htm", "c" } });
    Tree.Remove("gone.htm");
    std::unique_ptr<TMemoryStream> image;
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { image = BuildFileData(list); }).Message(),
        "Cannot open file " + list[1]->FullName);
    EXPECT_EQ(image, nullptr);
}

} // namespace
