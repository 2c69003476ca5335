#include "CliFixture.h"
#include "support/RawHttp.h"

#include <memory>

namespace {

// A board whose EEPROM holds the fixture site, as a download leaves it, and
// that serves it over HTTP with a short timeout for slow clients.
class TavoBoardHttp : public testing::Test {
protected:
    TavoBoardHttp()
    {
        WriteSite(Tree);
        const Text image = CoreImage(Tree.Path("site"));
        Tree.File("eeprom.bin", Downloaded(image, 4096));
        Board = std::make_unique<TTavoBoard>(std::vector<Text> {
            "--eeprom", Tree.Path("eeprom.bin"), "--http", "0", "--timeout", "0.3" });
    }

    // curl's view: the head as received and the body.
    TRunResult Curl(const Text& path, const std::vector<Text>& options = {})
    {
        std::vector<Text> argv { "curl", "-s", "-D", "-", "--max-time", "5" };
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(Board->Url() + path.substr(1));
        return RunProgram(argv, 10s);
    }

    // Sends raw bytes on a connection of its own and returns all that comes
    // back until the board closes it.
    Text Raw(const Text& request, bool sendAll = true)
    {
        const int s = ConnectLocal(PortOf(Board->Url()));
        EXPECT_GE(s, 0);
        if (s < 0)
            return "";
        if (sendAll) {
            EXPECT_TRUE(SendAll(s, request));
        }
        return ReadToEnd(s, 5s);
    }

    TFixtureTree Tree;
    std::unique_ptr<TTavoBoard> Board;
};

// A real client gets each file byte for byte with its stored header, as the
// board would send it; paths no file owns get the 404 page.
TEST_F(TavoBoardHttp, CurlFetchesTheSiteAsTheBoardServesIt)
{
    ASSERT_EQ(Board->Url().rfind("http://127.0.0.1:", 0), 0u) << Board->Url();
    EXPECT_EQ(Board->Address(), Board->Url() + "index.html");
    for (const TSiteFile& f : SiteFiles()) {
        if (f.Path == "ab.htm")
            continue; // its slot belongs to /ba.htm
        SCOPED_TRACE(f.Path);
        const TRunResult got = Curl("/" + f.Path);
        EXPECT_EQ(got.Status, 0) << got.Err;
        EXPECT_EQ(got.Out, ExpectedHeader(f.Content.size(), f.Type) + f.Content);
    }
    const Text page404 = ExpectedHeader(15, "text/html") + "<p>not here</p>";
    EXPECT_EQ(Curl("/ab.htm").Out, ExpectedHeader(6, "text/html") + "second");
    EXPECT_EQ(Curl("/no/such/page.htm").Out, page404);
    EXPECT_EQ(Curl("/index.html?from=test").Out, Curl("/index.html").Out);
    const TRunResult head
        = RunProgram({ "curl", "-s", "-I", "--max-time", "5", Board->Url() + "index.html" }, 10s);
    EXPECT_EQ(head.Out, ExpectedHeader(31, "text/html"));
}

TEST_F(TavoBoardHttp, BadRequestsGet400AndTheBoardGoesOn)
{
    const Text badRequest = "HTTP/1.1 400 Bad Request\r\n";
    EXPECT_EQ(Raw("garbage\r\n\r\n").substr(0, badRequest.size()), badRequest);
    EXPECT_EQ(Raw("GET /index.html\r\n\r\n").substr(0, badRequest.size()), badRequest);
    EXPECT_EQ(Raw("GET /" + Text(20000, 'a') + " HTTP/1.1\r\n\r\n").substr(0, badRequest.size()),
        badRequest);
    // Too slow: a head that began but never ends gets 408 once the timeout
    // ran out; a connection that sent nothing is closed without a word.
    const Text timeout = "HTTP/1.1 408 Request Timeout\r\n";
    EXPECT_EQ(Raw("GET /index.html HTTP/1.1\r\n").substr(0, timeout.size()), timeout);
    EXPECT_EQ(Raw("", false), "");
    const TRunResult post
        = Curl("/index.html", { "-X", "POST", "-o", "/dev/null", "-w", "%{http_code}" });
    EXPECT_EQ(post.Out.substr(post.Out.size() - 3), "405");

    const TRunResult after = Curl("/empty.htm");
    EXPECT_EQ(after.Out, ExpectedHeader(0, "text/html"));
}

// Slots holding 0 (no 404 page) and a blank chip get the board's own 404.
TEST(TavoBoardHttpOwn404, SlotsWithoutAnEntry)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "ab");
    const Text image = CoreImage(tree.Path("site"));
    tree.File("eeprom.bin", Downloaded(image, 1024));
    for (const auto& options : { std::vector<Text> { "--eeprom", tree.Path("eeprom.bin") },
             std::vector<Text> { "--size", "1024" } }) {
        std::vector<Text> args = options;
        args.insert(args.end(), { "--http", "0" });
        TTavoBoard board(args);
        const TRunResult got = RunProgram({ "curl", "-s", "--max-time", "5", "-o", "/dev/null",
                                              "-w", "%{http_code}", board.Url() + "b.htm" },
            10s);
        EXPECT_EQ(got.Out, "404");
    }
}

} // namespace
