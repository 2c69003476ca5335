// preview --port: from a save in the folder to the virtual board's web side
// serving the new bytes, ten saves of one 2 KB script of a 30 KB site, each
// one longer, so that the script's entry moves every time, the median against the 2 s target. The
// board's pseudo-terminal carries a page at once where the real line takes 6.08 ms, so each save's
// time adds that for every page its load wrote.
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
#include <vector>

namespace {

using namespace std::chrono_literals;

Text Script(int edit)
{
    Text text;
    for (int i = 0; text.size() < 2048; ++i)
        text += "let value" + std::to_string(i) + " = " + std::to_string(i * 7 % 13) + ";\n";
    // Each save a few bytes longer: the entry cannot stay where it was.
    return text.substr(0, 2000) + "// edit " + std::to_string(edit)
        + Text(static_cast<size_t>(edit), '+') + "\n";
}

} // namespace

int main()
{
    TFixtureTree tree;
    tree.File(
        "site/index.html", "<html><script src=app.js></script>" + Text(3000, 'i') + "</html>");
    tree.File("site/app.js", Script(0));
    tree.File("site/style.css", Text(6000, 'c'));
    for (int i = 0; i < 3; ++i)
        tree.File("site/img" + std::to_string(i) + ".gif", Text(6000, static_cast<char>('a' + i)));

    TBoardThread board({ .Size = 32768, .HttpPort = 0, .Quiet = true });
    TBoardRecords records(tree.Path("boards"));
    std::atomic<int> pages { 0 };
    TPreviewThread preview(tree.Path("site"), {});
    TBoardLoader loader(board.Device(), {}, records,
        [&pages](const Text& line, bool ending, bool) {
            const size_t of = line.find(" of ");
            if (ending && of != Text::npos)
                pages = std::stoi(line.substr(line.rfind(' ', of - 1) + 1));
        },
        {});
    preview.Preview.OnImage([&loader](const Text& image) { loader.Load(image); });
    if (!WaitUntil([&] { return loader.Ended() >= 1; }, 60s)) {
        std::fprintf(stderr, "the first load did not end\n");
        return 1;
    }

    std::vector<double> seconds;
    for (int edit = 1; edit <= 10; ++edit) {
        const int ended = loader.Ended();
        const Text wanted = "// edit " + std::to_string(edit);
        const auto start = std::chrono::steady_clock::now();
        tree.File("site/app.js", Script(edit));
        bool served = false;
        while (!served && SecondsSince(start) < 20) {
            served = Exchange(board.HttpPort(), "GET /app.js HTTP/1.1\r\n\r\n").find(wanted)
                != Text::npos;
            if (!served)
                std::this_thread::sleep_for(2ms);
        }
        WaitUntil([&] { return loader.Ended() >= ended + 1; }, 20s);
        seconds.push_back(SecondsSince(start) + pages * 0.00608);
        std::printf("save %2d: %d pages, %.3f s%s\n", edit, pages.load(), seconds.back(),
            served ? "" : " (never served)");
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = (seconds[4] + seconds[5]) / 2;
    std::printf("save to board serving it: median %.3f s of 10 (target at most 2 s: %s)\n", median,
        median <= 2 ? "met" : "NOT MET");
    return median <= 2 ? 0 : 1;
}
