#include "CliFixture.h"
#include "support/TDevToolsPage.h"
#include "support/WaitUntil.h"

#include <cstdio>

namespace {

// What the live view shows: its status line, then the text of the page in
// its frame.
const Text Shown = "document.getElementById('status').textContent + '\\n' + "
                   "document.getElementById('site').contentDocument.body.textContent";

// Headless Chromium on the preview's live view: the frame follows each good
// build with no reload by the test, a failed build shows its message in the
// status line while the frame keeps the last good page. Fails when the
// browser is missing.
TEST(TavoPreviewBrowser, TheLiveViewFollowsTheBuilds)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<p>version one</p>");
    TChildProcess preview({ TAVO_EXE, "preview", tree.Path("site"), "--http", "0" });
    const Text live = preview.ReadLine();
    ASSERT_EQ(live.rfind("http://127.0.0.1:", 0), 0u) << live;

    const Text profile = tree.Dir("profile");
    TChildProcess browser(
        { "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--remote-debugging-port=0", "--user-data-dir=" + profile, live });
    ASSERT_TRUE(WaitUntil([&] { return !ReadFile(profile + "/DevToolsActivePort").empty(); }, 60s));
    std::unique_ptr<TDevToolsPage> page;
    ASSERT_TRUE(WaitUntil([&] {
        page = std::make_unique<TDevToolsPage>(profile, live);
        return page->Connected();
    }));
    Text shown;
    const auto shows = [&](const Text& status, const Text& site) {
        return WaitUntil([&] {
            shown = page->Evaluate(Shown);
            return shown.rfind(status, 0) == 0 && shown.substr(shown.find('\n') + 1) == site;
        });
    };
    EXPECT_TRUE(shows("build ok | image ", "version one")) << shown;

    tree.File("site/index.html", "<p>version two</p>");
    EXPECT_TRUE(shows("build ok | image ", "version two")) << shown;

    // Moved in whole, so that no build sees it half written.
    std::rename(tree.File("big.gif", Text(70000, 'x')).c_str(), tree.Path("site/big.gif").c_str());
    EXPECT_TRUE(shows("build failed: Error: File data exceeds 65536 bytes; showing the last "
                      "good image | image ",
        "version two"))
        << shown;

    tree.Remove("site/big.gif");
    tree.File("site/index.html", "<p>version three</p>");
    EXPECT_TRUE(shows("build ok | image ", "version three")) << shown;

    // In a narrow window the strip wraps rather than hiding its end, where
    // the board's state is.
    EXPECT_EQ(page->Evaluate("document.body.style.width = '160px';"
                             "var s = document.getElementById('status');"
                             "String(s.scrollWidth <= s.clientWidth && s.offsetHeight > 30)"),
        "true");
    page.reset();
    browser.Stop();
    EXPECT_EQ(preview.Stop(), 0);
}

} // namespace
