#include "CliFixture.h"
#include "support/RawHttp.h"
#include "support/ServedThroughTable.h"
#include "support/WaitUntil.h"

#include <unistd.h>

namespace {

bool ServesSite(const Text& eepromFile, const Text& root)
{
    const Text eeprom = ReadFile(eepromFile);
    const Text image = CoreImage(root);
    for (const char* path : { "/index.html", "/ba.htm", "/img/logo.gif", "/big.gif", "/none" })
        if (ServedThroughTable(eeprom, path) != ServedThroughTable(image, path))
            return false;
    return true;
}

// The live view's status strip as its event stream starts.
Text Strip(int port)
{
    const int socket = ConnectLocal(port);
    SendAll(socket,
        "GET /__tavo/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
    const Text stream = ReadToEnd(socket, std::chrono::milliseconds(300));
    ::close(socket);
    const size_t at = stream.rfind("\"status\":\"");
    return at == Text::npos ? Text() : stream.substr(at + 10, stream.find('"', at + 10) - at - 10);
}

// The preview loads the board after each good build: an edit during a load
// is loaded after it, a board gone is said in the strip and the preview goes
// on, the board back gets the next save, and Ctrl-C during a load ends it
// after a page and forgets the board.
TEST(TavoPreviewBoard, LoadsEachBuildUntilCtrlC)
{
    TFixtureTree tree;
    WriteSite(tree);
    tree.File("site/big.gif", Text(3000, 'g'));
    const Text link = tree.Path("qv");
    const Text eeprom = tree.File("eeprom.bin", Text(8192, '\xFF'));
    auto board = std::make_unique<TTavoBoard>(
        std::vector<Text> { "--eeprom", eeprom, "--link", link, "-q" });

    TChildProcess preview(
        { TAVO_EXE, "preview", tree.Path("site"), "--http", "0", "--port", link });
    const int port = PortOf(preview.ReadLine());
    preview.ReadLine();
    tree.File("site/index.html", "<html>two</html>"); // during the first load
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFile(tree.Path("site/index.html")) == "<html>two</html>"
            && ServesSite(eeprom, tree.Path("site"));
    }));
    EXPECT_TRUE(WaitUntil([&] { return Strip(port).find(" | board " + link + " ") != Text::npos; }))
        << Strip(port);

    // Stopped, it takes its link away: the next board takes the name again.
    EXPECT_EQ(board->Stop(), 0);
    board.reset();
    tree.File("site/index.html", "<html>three</html>");
    EXPECT_TRUE(WaitUntil([&] { return Strip(port).find("not loaded") != Text::npos; }))
        << Strip(port);
    EXPECT_NE(Strip(port).find("the next save tries again"), Text::npos) << Strip(port);

    board = std::make_unique<TTavoBoard>(
        std::vector<Text> { "--eeprom", eeprom, "--link", link, "-q" });
    tree.File("site/index.html", "<html>four</html>");
    EXPECT_TRUE(WaitUntil([&] { return ServesSite(eeprom, tree.Path("site")); }));
    EXPECT_NE(RunTavoHere({ "boards" }).Out, "");

    // Ctrl-C once the load of a changed file has begun.
    tree.File("site/big.gif", Text(3000, 'h'));
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(eeprom).find("hhhh") != Text::npos; }));
    EXPECT_EQ(preview.Stop(SIGINT), 0);
    EXPECT_EQ(ReadFile(eeprom).find(Text(3000, 'h')), Text::npos);
    EXPECT_EQ(RunTavoHere({ "boards" }).Out, "");
}

// With --verify the preview checks the board after each load. After another
// machine has loaded the board, the next save finds it serving something
// else, writes the whole image and checks again: the strip, red meanwhile,
// ends green with what happened.
TEST(TavoPreviewBoard, ChecksTheBoardAfterEachLoadAndRepairs)
{
    TFixtureTree tree;
    WriteSite(tree);
    const Text link = tree.Path("qv");
    const TTavoBoard board({ "--link", link, "--http", "0", "-q" });
    TChildProcess preview({ TAVO_EXE, "preview", tree.Path("site"), "--http", "0", "--port", link,
        "--verify", board.Url() });
    const int port = PortOf(preview.ReadLine());
    preview.ReadLine();
    EXPECT_TRUE(WaitUntil([&] { return Strip(port).ends_with("; verified"); })) << Strip(port);

    tree.File("elsewhere/index.html", "<html>another site</html>");
    EXPECT_EQ(RunTavoElsewhere(
                  tree.Dir("elsewhere-user"), { "send", tree.Path("elsewhere"), "--port", link })
                  .Status,
        0);
    tree.File("site/ba.htm", "second, edited");
    EXPECT_TRUE(WaitUntil([&] {
        return Strip(port).ends_with("; the board did not hold what this machine last loaded: "
                                     "wrote the whole image; verify passed");
    })) << Strip(port);
    EXPECT_EQ(preview.Stop(SIGINT), 0);
}

} // namespace
