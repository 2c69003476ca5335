#include "image/BuildFileData.h"

#include "FileDataChecks.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// /a.htm of 2 bytes ends at 623; a gif of this size then ends exactly at 65536:
// 623 + 4 + a 109-byte header + 64800.
constexpr int64_t FillingGif = 64800;

Text Pattern(int64_t n)
{
    Text bytes(static_cast<size_t>(n), '\0');
    for (int64_t i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(i * 7 % 251);
    return bytes;
}

TEST(FileDataLimitTest, ImageOfExactlyTheLimitIsBuilt)
{
    TFixtureTree tree;
    const Text body = Pattern(FillingGif);
    const TFileList list = MakeList(tree, { { "a.htm", "ab" }, { "b.gif", body } });
    const auto image = BuildFileData(list);
    ASSERT_TRUE(image);

    Text expected(512, '\0');
    expected[2u * list[0]->Reference] = '\x02';
    expected[2u * list[1]->Reference] = '\x02';
    expected[2u * list[1]->Reference + 1] = '\x6F';
    expected += Text("\x00\x6B\x00\x01", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nServer: QV Web Server\r\n"
          "Content-Type: text/html\r\nConnection: close\r\n\r\nab"
        + Text("\xFD\x8D\x00\x00", 4)
        + "HTTP/1.1 200 OK\r\nContent-Length: 64800\r\nServer: QV Web Server\r\n"
          "Content-Type: image/gif\r\nConnection: close\r\n\r\n"
        + body;
    ASSERT_EQ(expected.size(), 65536u);
    EXPECT_EQ(Bytes(*image), expected);
}

// Refused on the size the open reports, before the contents are read. The
// sparse file is far too big to be loaded: a build that tried would run out of
// memory at once instead of giving this error.
TEST(FileDataLimitTest, LargerImagesAreRefused)
{
    const struct {
        const char* Title;
        int64_t FirstSize; // -1: no first file
        int64_t SecondSize;
    } cases[] = {
        { "one byte past the limit", 2, FillingGif + 1 },
        { "a sparse file of 1 TB behind a small one", 2, int64_t(1) << 40 },
        { "a sparse file of 1 TB alone", -1, int64_t(1) << 40 },
        { "an entry length that would wrap to a small one", -1, 65536 + 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TFixtureTree tree;
        std::vector<TTreeFile> files;
        if (c.FirstSize >= 0)
            files.push_back({ "a.htm", Text(static_cast<size_t>(c.FirstSize), 'a') });
        files.push_back({ "b.gif", "" });
        const TFileList list = MakeList(tree, files);
        ASSERT_EQ(::truncate(list.back()->FullName.c_str(), c.SecondSize), 0);

        std::unique_ptr<TMemoryStream> image;
        EXPECT_EQ(ErrorOf<EFileDataTooLarge>([&] { image = BuildFileData(list); }).Message(),
            "Error: File data exceeds 65536 bytes");
        EXPECT_EQ(image, nullptr);
    }
}

} // namespace
