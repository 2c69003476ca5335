#include "CliFixture.h"
#include "support/RawHttp.h"

namespace {

// A 1x1 GIF.
const Text Dot("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00"
               "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);

// What the page shows once its script ran and its image loaded. The board
// serves the script and the style sheet as "unknown", which is no media type,
// and Chromium takes them as untyped: it runs the script. The checks rest on
// the script and the gif (served as image/gif) alone. The script first holds
// the page for longer than the board's timeout, so that the browser's spare
// connections sit idle past it before the image is asked for.
void WriteBrowserSite(TFixtureTree& tree)
{
    tree.File("site/index.html",
        "<html><head><link rel=\"stylesheet\" href=\"style.css\">"
        "<script src=\"app.js\"></script></head>"
        "<body><p id=\"script\">script did not run</p><p id=\"image\">no image</p></body></html>");
    tree.File("site/style.css", "p { color: green; }\n");
    tree.File("site/app.js",
        "var start = Date.now();\n"
        "while (Date.now() - start < 1500) {}\n"
        "document.addEventListener('DOMContentLoaded', function () {\n"
        "  document.getElementById('script').textContent = 'script ran';\n"
        "  var image = new Image();\n"
        "  image.onload = function () {\n"
        "    document.getElementById('image').textContent =\n"
        "      'image loaded ' + image.naturalWidth + 'x' + image.naturalHeight;\n"
        "  };\n"
        "  image.onerror = function () { document.getElementById('image').textContent = 'image "
        "failed'; };\n"
        "  image.src = 'img/dot.gif';\n"
        "  document.body.appendChild(image);\n"
        "});\n");
    tree.File("site/img/dot.gif", Dot);
}

// Headless Chromium against the virtual board: connections left idle past
// the timeout are closed without a word, and the page the board's address
// leads to loads whole. Fails when the browser is missing.
TEST(TavoBoardBrowser, ChromiumLoadsTheSiteAfterIdleConnections)
{
    TFixtureTree tree;
    WriteBrowserSite(tree);
    const Text image = CoreImage(tree.Path("site"));
    tree.File("eeprom.bin", Downloaded(image, 4096));
    TTavoBoard board(
        { "--eeprom", tree.Path("eeprom.bin"), "--http", "0", "--timeout", "0.5", "-q" });
    ASSERT_EQ(board.Address(), board.Url() + "index.html");

    const int port = PortOf(board.Url());
    const std::vector<int> idle = ConnectMany(port, 4);
    ASSERT_EQ(idle.size(), 4u);
    for (const int s : idle)
        EXPECT_EQ(ReadToEnd(s), "") << "an idle connection got an answer";

    const TRunResult browser
        = RunProgram({ "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--user-data-dir=" + tree.Dir("profile"), "--dump-dom", board.Address() },
            120s);
    ASSERT_EQ(browser.Status, 0) << "chromium: " << browser.Err;
    EXPECT_NE(browser.Out.find("<p id=\"script\">script ran</p>"), Text::npos) << browser.Out;
    EXPECT_NE(browser.Out.find("<p id=\"image\">image loaded 1x1</p>"), Text::npos) << browser.Out;
}

} // namespace
