// Times "Find Files" (the scan plus filling the list box) over a tree of
// 20,000 files in 2,000 directories, beside `find -type f` on the same tree.
#include "BenchTree.h"
#include "qt/TQtWindow.h"
#include "site/TDirectoryScan.h"
#include "support/TFixtureTree.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>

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
