// Times "Find Files" (the scan plus filling the list box) over a tree of
// 20,000 files in 2,000 directories, beside `find -type f` on the same tree.
#include "app/TQtWindow.h"
#include "site/TDirectoryScan.h"
#include "support/TFixtureTree.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

double MedianSeconds(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void MakeTree(const std::string& root)
{
    // 40 top directories with 49 below each: 2,000 directories, 10 files in each.
    for (int top = 0; top < 40; ++top) {
        const std::string t = root + "/d" + std::to_string(top);
        ::mkdir(t.c_str(), 0777);
        for (int sub = 0; sub < 50; ++sub) {
            const std::string dir = sub == 49 ? t : t + "/s" + std::to_string(sub);
            ::mkdir(dir.c_str(), 0777);
            for (int f = 0; f < 10; ++f) {
                const std::string name
                    = dir + "/page" + std::to_string(f) + (f % 2 ? ".htm" : ".gif");
                ::close(::open(name.c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TFixtureTree tree;
    MakeTree(tree.Root());

    TQtWindow window;
    window.Root->setText(QString::fromStdString(tree.Root()));
    window.Form().Button1Click(nullptr); // warm the cache once
    const int files = window.DisplayList->count();
    const double ours = MedianSeconds(7, [&] { window.Form().Button1Click(nullptr); });
    const double scanOnly = MedianSeconds(7, [&] {
        TFileList list;
        ScanTree(tree.Root(), list);
    });

    const std::string find = "find '" + tree.Root() + "' -type f > /dev/null";
    const double theirs = MedianSeconds(7, [&] {
        if (std::system(find.c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
    });

    std::printf("find files: %d files in 2000 directories, median %.1f ms, %.0f files/s\n", files,
        ours * 1e3, files / ours);
    std::printf("  of which the scan alone: median %.1f ms; filling the list box: %.1f ms\n",
        scanOnly * 1e3, (ours - scanOnly) * 1e3);
    std::printf("find -type f: median %.1f ms, %.0f files/s\n", theirs * 1e3, files / theirs);
    std::printf("ratio: %.2fx find's time (target: at most 2x)\n", ours / theirs);
    return 0;
}
