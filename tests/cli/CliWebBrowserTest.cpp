#include "CliFixture.h"
#include "support/RunTavoHere.h"

namespace {

// A small modern site: a module script that reports what it finds, an SVG
// <img>, a style sheet with a rule the script can see, JSON fetched, a
// favicon, an /about/ index and a path that does not exist. The inline
// handlers of the image run whether or not the module does.
void WriteModernSite(TFixtureTree& tree)
{
    tree.File("site/index.html",
        "<!doctype html><html><head><link rel=\"icon\" href=\"/favicon.ico\">"
        "<link rel=\"stylesheet\" href=\"/style.css\">"
        "<script type=\"module\" src=\"/app.mjs\"></script></head><body>"
        "<p id=\"styled\">style</p><p id=\"module\">module did not run</p>"
        "<p id=\"svg\">svg pending</p><img src=\"/logo.svg\" alt=\"logo\" "
        "onload=\"document.getElementById('svg').textContent = 'svg ' + this.naturalWidth\" "
        "onerror=\"document.getElementById('svg').textContent = 'svg failed'\">"
        "</body></html>");
    Text css = "#styled { color: rgb(0, 128, 0); }\n";
    for (int i = 0; i < 60; ++i)
        css += ".c" + std::to_string(i) + " { margin: " + std::to_string(i) + "px; }\n";
    tree.File("site/style.css", css);
    tree.File("site/app.mjs",
        "const out = [];\n"
        "out.push('color ' + getComputedStyle(document.getElementById('styled')).color);\n"
        "const data = await (await fetch('/data.json')).json();\n"
        "out.push('json ' + data.answer);\n"
        "const icon = await fetch('/favicon.ico');\n"
        "out.push('icon ' + icon.status + ' ' + icon.headers.get('content-type'));\n"
        "const about = await fetch('/about/');\n"
        "out.push('about ' + about.status + ' ' + (await about.text()).trim());\n"
        "const missing = await fetch('/no/such/page');\n"
        "out.push('missing ' + missing.status);\n"
        "document.getElementById('module').textContent = out.join('; ');\n");
    tree.File("site/logo.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
        "<circle cx=\"12\" cy=\"12\" r=\"10\" fill=\"teal\"/></svg>\n");
    tree.File("site/data.json", "{\"answer\": 42}\n");
    tree.File("site/favicon.ico", Text("\0\0\1\0\1\0", 6));
    tree.File("site/about/index.html", "about us");
    tree.File("site/404.html", "<p>not here</p>");
}

// The page at path as Chromium has it once the module's fetches are done.
Text ChromiumDom(TFixtureTree& tree, const Text& image, const Text& path)
{
    tree.File("eeprom.bin", Downloaded(image, 32768));
    TTavoBoard board({ "--eeprom", tree.Path("eeprom.bin"), "--http", "0", "-q" });
    const TRunResult browser = RunProgram(
        { "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--virtual-time-budget=10000", "--user-data-dir=" + tree.Dir("profile"), "--dump-dom",
            board.Url() + path },
        120s);
    EXPECT_EQ(browser.Status, 0) << "chromium: " << browser.Err;
    return browser.Out;
}

// Fails when the browser is missing.
TEST(TavoWebBrowser, ChromiumGetsEveryFileWithWeb)
{
    TFixtureTree tree;
    WriteModernSite(tree);
    const Text output = tree.Path("site.dat");
    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--web" });
    ASSERT_EQ(build.Status, 0) << build.Err;

    const Text dom = ChromiumDom(tree, ReadFile(output), ""); // "/" answers with the index
    EXPECT_NE(dom.find("<p id=\"module\">color rgb(0, 128, 0); json 42; icon 200 image/x-icon; "
                       "about 200 about us; missing 404</p>"),
        Text::npos)
        << dom;
    EXPECT_NE(dom.find("<p id=\"svg\">svg 24</p>"), Text::npos) << dom;
}

// The board's own types: an SVG served as "unknown" is not drawn, and a
// module script so served does not run.
TEST(TavoWebBrowser, WithoutWebTheSvgDoesNotRender)
{
    TFixtureTree tree;
    WriteModernSite(tree);
    const Text dom = ChromiumDom(tree, CoreImage(tree.Path("site")), "index.html");
    EXPECT_NE(dom.find("<p id=\"svg\">svg failed</p>"), Text::npos) << dom;
    EXPECT_NE(dom.find("<p id=\"module\">module did not run</p>"), Text::npos) << dom;
}

// Minified, the site renders as it does as written: the module runs, the
// style sheet applies, the SVG shows and the JSON parses; and names with a
// space or an accent answer the paths Chromium sends for them.
TEST(TavoWebBrowser, ChromiumRendersTheMinifiedSiteAsWritten)
{
    TFixtureTree tree;
    WriteModernSite(tree);
    // Comments and blanks for the minifier to take.
    tree.File(
        "site/style.css", "/* colours of the page */\n" + ReadFile(tree.Path("site/style.css")));
    Text app = ReadFile(tree.Path("site/app.mjs"));
    const Text last = "document.getElementById('module')";
    app.replace(app.find(last), last.size(),
        "// names a browser sends encoded\n"
        "out.push('space ' + (await fetch('/my page.html')).status);\n"
        "out.push('accent ' + (await fetch('/caf\xC3\xA9.html')).status);\n"
            + last);
    tree.File("site/app.mjs", "/* what the page finds, one fetch at a time */\n" + app);
    tree.File("site/logo.svg",
        "<?xml version=\"1.0\"?>\n<!-- the logo -->\n" + ReadFile(tree.Path("site/logo.svg")));
    tree.File("site/data.json", "{\n    \"answer\" :   42\n}\n");
    tree.File("site/my page.html", "space");
    tree.File("site/caf\xC3\xA9.html", "accent");
    const Text plain = tree.Path("plain.dat");
    const Text output = tree.Path("site.dat");
    ASSERT_EQ(RunTavoHere({ "build", tree.Path("site"), "-o", plain, "--web" }).Status, 0);
    const TRunResult build
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--web", "--minify" });
    ASSERT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(build.Err, "");
    EXPECT_LT(ReadFile(output).size(), ReadFile(plain).size());

    const Text dom = ChromiumDom(tree, ReadFile(output), "");
    EXPECT_NE(dom.find("<p id=\"module\">color rgb(0, 128, 0); json 42; icon 200 image/x-icon; "
                       "about 200 about us; missing 404; space 200; accent 200</p>"),
        Text::npos)
        << dom;
    EXPECT_NE(dom.find("<p id=\"svg\">svg 24</p>"), Text::npos) << dom;
}

} // namespace
