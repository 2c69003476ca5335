#include "CliFixture.h"
#include "support/RawHttp.h"

namespace {

// The first line is the site's index; the folder is served as the board
// would serve its image.
TEST(TavoPreview, PrintsTheIndexAndServesTheFolder)
{
    TFixtureTree tree;
    WriteSite(tree);
    TChildProcess preview({ TAVO_EXE, "preview", tree.Path("site"), "--http", "0" });
    const Text address = preview.ReadLine();
    ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
    EXPECT_EQ(address.substr(address.rfind('/')), "/index.html");
    EXPECT_EQ(Exchange(PortOf(address), "GET /ab.htm HTTP/1.1\r\n\r\n"),
        ExpectedHeader(6, "text/html") + "second");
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
