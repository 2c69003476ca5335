#include "serve/BoardResponse.h"

#include "image/BuildFileData.h"
#include "image/TFileDataReader.h"
#include "site/TDirectoryScan.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"
#include "virtualboard/TEeprom.h"

#include <gtest/gtest.h>

namespace {

// What the board must send for a file: the stored header and the file's bytes.
Text Stored(const Text& content, const Text& type)
{
    return ExpectedHeader(content.size(), type) + content;
}

Text Get(const Text& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: board\r\n\r\n";
}

// A site built as the tool builds it and downloaded into an EEPROM, the
// rest of which is zeros as "Send Data" leaves it.
class BoardResponse : public testing::Test {
protected:
    void Load(int size)
    {
        TFileList list;
        ScanTree(Tree.Root(), list);
        const auto image = BuildFileData(list);
        ASSERT_TRUE(image);
        ASSERT_LE(image->Size(), size);
        Eeprom = TEeprom(size);
        const Text stored = Downloaded(Bytes(*image), static_cast<size_t>(size));
        Eeprom.Write(0, stored.data(), size);
    }
    TBoardAnswer Ask(const Text& head) const
    {
        return AnswerRequest(TFileDataReader(Eeprom.Memory(), Eeprom.Size()), head);
    }

    TFixtureTree Tree;
    TEeprom Eeprom { 256 };
};

TEST_F(BoardResponse, ServesTheSiteAsStored)
{
    Tree.File("index.htm", "<p>home</p>");
    Tree.File("img/logo.gif", Text("GIF89a\0\xFF", 8));
    Tree.File("err/404.html", "gone");
    Tree.File("ab.htm", "first");
    Tree.File("ba.htm", "second"); // same Reference as /ab.htm, and later
    Tree.File("notes.txt", "plain");
    Load(4096);

    struct TCase {
        Text Request;
        Text Response;
    } cases[] = {
        { Get("/index.htm"), Stored("<p>home</p>", "text/html") },
        { Get("/index.htm?v=2"), Stored("<p>home</p>", "text/html") },
        { Get("/img/logo.gif"), Stored(Text("GIF89a\0\xFF", 8), "image/gif") },
        { Get("/notes.txt"), Stored("plain", "unknown") },
        { Get("/ab.htm"), Stored("second", "text/html") },
        { Get("/err/404.html"), Stored("gone", "text/html") },
        { Get("/no/such/page"), Stored("gone", "text/html") },
        { Get("/"), Stored("gone", "text/html") },
        { "HEAD /index.htm HTTP/1.1\r\n\r\n", Stored("<p>home</p>", "text/html").substr(0, 106) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        const TBoardAnswer answer = Ask(c.Request);
        EXPECT_EQ(answer.Response, c.Response);
        EXPECT_EQ(answer.Status, 0);
    }
    EXPECT_EQ(Ask(Get("/ab.htm")).Slot, 0x69);
}

TEST_F(BoardResponse, OwnAnswers)
{
    Tree.File("a.htm", "ab");
    Load(1024);

    struct TCase {
        Text Request;
        int Status;
        Text StatusLine;
    } cases[] = {
        { Get("/missing.htm"), 404, "HTTP/1.1 404 Not Found\r\n" }, // no 404.html: the slot holds 0
        { "garbage\r\n\r\n", 400, "HTTP/1.1 400 Bad Request\r\n" },
        { "GET /a.htm\r\n\r\n", 400, "HTTP/1.1 400 Bad Request\r\n" },
        { "POST /a.htm HTTP/1.1\r\n\r\n", 405, "HTTP/1.1 405 Method Not Allowed\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        const TBoardAnswer answer = Ask(c.Request);
        EXPECT_EQ(answer.Status, c.Status);
        EXPECT_EQ(answer.Response.substr(0, c.StatusLine.size()), c.StatusLine);
        const size_t end = answer.Response.find("\r\n\r\n");
        ASSERT_NE(end, Text::npos);
        EXPECT_NE(answer.Response.find(
                      "Content-Length: " + std::to_string(answer.Response.size() - end - 4)),
            Text::npos);
    }
    EXPECT_EQ(Ask(Get("/a.htm")).Response, Stored("ab", "text/html"));
}

// A chip no download has reached reads 0xFF everywhere: its slots lead past
// its end, which must give a 404 and never a read beyond the EEPROM.
TEST_F(BoardResponse, BlankOrSmallEepromGivesOwn404)
{
    const TEeprom blank(1024);
    EXPECT_EQ(
        AnswerRequest(TFileDataReader(blank.Memory(), blank.Size()), Get("/index.htm")).Status,
        404);

    // 256 bytes hold only half the table: slot 0x90 (/a) lies beyond.
    TEeprom small(256);
    const Text ones(256, '\x01');
    small.Write(0, ones.data(), 256);
    EXPECT_EQ(AnswerRequest(TFileDataReader(small.Memory(), small.Size()), Get("/a")).Status, 404);
}

// An entry that the EEPROM's end cuts off is sent as far as it goes.
TEST_F(BoardResponse, EntryCutByTheEepromEnd)
{
    Tree.File("a.htm", Text(300, 'x'));
    Load(1024);
    TEeprom cut(512 + 256);
    cut.Write(0, Eeprom.Memory(), cut.Size());
    const TBoardAnswer answer
        = AnswerRequest(TFileDataReader(cut.Memory(), cut.Size()), Get("/a.htm"));
    EXPECT_EQ(answer.Response, Stored(Text(300, 'x'), "text/html").substr(0, 256 - 4));
}

} // namespace
