// The edit loop of preview --port on a 7 KB --web site: ten saves of its
// 2 KB script, each a little longer in its middle so that the script's
// entry moves and gzip's stream differs from there on, from
// the save to the virtual board's web side serving the new script and the
// load's end; once without a check and once with --verify, which looks at
// the board's web side after each load. The board's pseudo-terminal carries
// a page at once where the real line takes 6.08 ms, so each save's time
// adds that for every page its load wrote (26.08 ms a page with the pause).
// Prints both medians against their targets: 1 s without the check, 1.5 s
// with it.
#include "BenchBoard.h"
#include "TPreviewThread.h"

#include "load/TBoardLoader.h"
#include "serve/THttpServer.h"
#include "serve/TSitePreview.h"
#include "support/RawHttp.h"
#include "support/TLoopThread.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A script of words as code has them, so that gzip shrinks it about as much
// as a real one; each edit a little longer, in its middle.
Text Script(int edit)
{
    static const char* words[] = { "function", "return", "value", "const", "let", "board", "page",
        "item", "list", "data", "width", "if", "else", "for", "of", "null" };
    std::mt19937 random(7);
    Text text;
    while (text.size() < 1990)
        text += Text(words[random() % 16]) + ((random() % 6) ? " " : ";\n");
    // The edit in the middle: gzip's stream differs from there on.
    text.resize(1990);
    return text.insert(
        1000, "// edit " + std::to_string(edit) + Text(static_cast<size_t>(edit), '+') + "\n");
}

// The median of ten saves, each from the save to the board serving it and
// the load (and its check) ended; -1 when one never got there.
double EditLoop(bool check)
{
    TFixtureTree tree;
    tree.File("site/index.html",
        "<html><head><link rel=stylesheet href=style.css><script src=app.js></script></head>"
        "<body>"
            + Text(2400, 'i') + "</body></html>");
    tree.File("site/style.css", "body { margin: 0 }\n" + Text(1500, 'c'));
    tree.File("site/app.js", Script(0));
    tree.File("site/logo.gif", "GIF89a" + Text(900, '\x01'));
    tree.File("site/404.html", "<p>not here</p>");
    TBuildOptions web;
    web.Web = true;

    TBoardThread board({ .Size = 32768, .HttpPort = 0, .Quiet = true });
    const Text url = "http://127.0.0.1:" + std::to_string(board.HttpPort()) + "/";
    TBoardRecords records(tree.Path("boards"));
    std::atomic<int> pages { 0 };
    std::atomic<int> failed { 0 };
    TPreviewThread preview(tree.Path("site"), web);
    TBoardLoader loader(
        board.Device(), {}, records,
        [&pages, &failed](const Text& line, bool ending, bool good) {
            const size_t of = line.find(" of ");
            if (ending && of != Text::npos)
                pages = std::stoi(line.substr(line.rfind(' ', of - 1) + 1));
            if (ending && !good)
                ++failed;
        },
        {}, check ? url : Text());
    preview.Preview.OnImage([&loader](const Text& image) { loader.Load(image); });
    // The first load of a --web site may come twice: the quick image, then
    // the one that stays.
    if (!WaitUntil([&] { return loader.Ended() >= 1; }, 60s))
        return -1;
    std::this_thread::sleep_for(2s);

    std::vector<double> seconds;
    for (int edit = 1; edit <= 10; ++edit) {
        const int ended = loader.Ended();
        const auto start = std::chrono::steady_clock::now();
        tree.File("site/app.js", Script(edit));
        if (!WaitUntil([&] { return loader.Ended() >= ended + 1; }, 20s))
            return -1;
        const double taken = SecondsSince(start);
        // The board serves what the preview serves, byte for byte.
        const int http = preview.Http.Port();
        const bool served = Exchange(board.HttpPort(), "GET /app.js HTTP/1.1\r\n\r\n")
            == Exchange(http, "GET /app.js HTTP/1.1\r\n" + LocalHost(http) + "\r\n");
        seconds.push_back(taken + pages * 0.00608);
        std::printf("  save %2d: %d pages, %.3f s%s\n", edit, pages.load(), seconds.back(),
            served ? "" : " (the board serves other bytes)");
    }
    if (failed > 0)
        std::printf("  %d loads or checks failed\n", failed.load());
    std::sort(seconds.begin(), seconds.end());
    return (seconds[4] + seconds[5]) / 2;
}

} // namespace

int main()
{
    std::printf("without a check:\n");
    const double plain = EditLoop(false);
    std::printf("with --verify:\n");
    const double checked = EditLoop(true);
    const bool met = plain >= 0 && plain <= 1 && checked >= 0 && checked <= 1.5;
    std::printf("7 KB --web site, 2 KB script saved, save to board: median %.3f s without a "
                "check (target 1 s), %.3f s with the check (target 1.5 s): %s\n",
        plain, checked, met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
