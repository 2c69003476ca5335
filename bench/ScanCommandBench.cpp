// Times "tavo scan" (the scan, its list and its notes) over a tree of 20,000
// files in 2,000 directories, where nearly every file is unreachable, beside
// `find -type f` on the same tree. The notes must not grow with the tree:
// a few per kind, and a rename sought only for those.
#include "BenchTree.h"
#include "cli/TConsole.h"
#include "cli/TavoMain.h"
#include "support/TFixtureTree.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// One "tavo scan" in this process, its output discarded; the lines of
// stderr it printed.
size_t ScanOnce(const std::string& root)
{
    std::ofstream out("/dev/null");
    std::ostringstream err;
    TConsole console(out, err, false);
    const char* argv[] = { "tavo", "scan", root.c_str() };
    if (TavoMain(3, argv, console) != 0)
        std::fprintf(stderr, "tavo scan failed\n");
    const std::string notes = err.str();
    return static_cast<size_t>(std::count(notes.begin(), notes.end(), '\n'));
}

} // namespace

int main()
{
    TFixtureTree tree;
    MakeTree(tree.Root());
    const size_t notes = ScanOnce(tree.Root()); // warms the cache once
    const double ours = MedianSeconds(7, [&] { ScanOnce(tree.Root()); });
    const std::string find = "find '" + tree.Root() + "' -type f > /dev/null";
    const double theirs = MedianSeconds(7, [&] {
        if (std::system(find.c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
    });
    std::printf("tavo scan: 20000 files in 2000 directories, median %.1f ms, %zu note lines\n",
        ours * 1e3, notes);
    std::printf("find -type f: median %.1f ms\n", theirs * 1e3);
    std::printf("ratio: %.2fx find's time\n", ours / theirs);
    return 0;
}
