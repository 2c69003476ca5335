#include "CliFixture.h"

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A board whose EEPROM holds the fixture site, as a download leaves it, and
// that serves it over HTTP with a short timeout for slow clients.
class TavoBoardHttp : public testing::Test {
protected:
    TavoBoardHttp()
    {
        WriteSite(Tree);
        const Text image = CoreImage(Tree.Path("site"));
        WriteFile(Tree.Path("eeprom.bin"), image + Text(4096 - image.size(), '\0'));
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
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in board {};
        board.sin_family = AF_INET;
        board.sin_port = htons(
            static_cast<uint16_t>(std::stoi(Board->Url().substr(Board->Url().rfind(':') + 1))));
        ::inet_pton(AF_INET, "127.0.0.1", &board.sin_addr);
        EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&board), sizeof board), 0);
        if (sendAll) {
            EXPECT_EQ(::send(s, request.data(), request.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(request.size()));
        }
        Text answer;
        pollfd fd { s, POLLIN, 0 };
        char buffer[4096];
        ssize_t n = 1;
        while (n > 0 && ::poll(&fd, 1, 5000) == 1)
            if ((n = ::recv(s, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, static_cast<size_t>(n));
        ::close(s);
        return answer;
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
    WriteFile(tree.Path("eeprom.bin"), image + Text(1024 - image.size(), '\0'));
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
