#include "CliFixture.h"
#include "support/RawHttp.h"
#include "support/WaitUntil.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line is the live view, the second the site's index; the folder
// is served as the board would serve its image, the live view below its
// reserved path.
TEST(TavoPreview, PrintsTheLiveViewAndTheIndexAndServesTheFolder)
{
    TFixtureTree tree;
    WriteSite(tree);
    TChildProcess preview({ TAVO_EXE, "preview", tree.Path("site"), "--http", "0" });
    const Text live = preview.ReadLine();
    const Text address = preview.ReadLine();
    ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
    EXPECT_EQ(live, address.substr(0, address.rfind('/')) + "/__tavo/");
    EXPECT_EQ(address.substr(address.rfind('/')), "/index.html");
    const Text host = LocalHost(PortOf(address));
    EXPECT_EQ(Exchange(PortOf(address), "GET /ab.htm HTTP/1.1\r\n" + host + "\r\n"),
        ExpectedHeader(6, "text/html") + "second");
    EXPECT_EQ(Exchange(PortOf(address), "GET /__tavo/ HTTP/1.1\r\n" + host + "\r\n")
                  .rfind("HTTP/1.1 200 OK\r\n", 0),
        0u);
    EXPECT_EQ(preview.Stop(), 0);
}

// --open hands the live view's address to xdg-open as one argument, with no
// shell between; here a stand-in on PATH that writes down what it got.
TEST(TavoPreview, OpenStartsTheBrowserOnTheLiveView)
{
    TFixtureTree tree;
    WriteSite(tree);
    const Text got = tree.Path("xdg-open.args");
    ::chmod(tree.File("bin/xdg-open",
                    "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " + got + ".part && mv " + got
                        + ".part " + got + "\n")
                .c_str(),
        0755);
    const char* path = std::getenv("PATH");
    const Text savedPath = path ? path : "";
    ::setenv("PATH", (tree.Path("bin") + ":" + savedPath).c_str(), 1);
    TChildProcess preview({ TAVO_EXE, "preview", tree.Path("site"), "--http", "0", "--open" });
    ::setenv("PATH", savedPath.c_str(), 1);
    const Text live = preview.ReadLine();
    EXPECT_TRUE(WaitUntil([&] { return ::access(got.c_str(), F_OK) == 0; }));
    EXPECT_EQ(ReadFile(got), "1\n" + live + "\n");
    EXPECT_EQ(preview.Stop(), 0);
}

// A port something else listens on: the fixed message, then what to do.
TEST(TavoHttpPort, TakenPortExplained)
{
    TFixtureTree tree;
    WriteSite(tree);
    TTavoBoard first({ "--http", "0", "-q" });
    const Text port = std::to_string(PortOf(first.Url()));
    for (const std::vector<Text>& args : { std::vector<Text> { "board", "--http", port },
             std::vector<Text> { "preview", tree.Path("site"), "--http", port } }) {
        SCOPED_TRACE(args[0]);
        const TRunResult got = RunTavoHere(args);
        EXPECT_EQ(got.Status, 1);
        const Text expected = "Error: Cannot serve HTTP on 127.0.0.1:" + port + " (Error: 98) \n"
            + "Port " + port
            + " on 127.0.0.1 is in use by another program. Give another port with --http PORT, "
              "or --http 0 for any free one.\n";
        EXPECT_EQ(
            got.Err.substr(got.Err.size() - std::min(got.Err.size(), expected.size())), expected);
    }
}

} // namespace
