// How long a --web build takes to find that a site cannot fit: six 1 MiB
// style sheets, and 3,000 tiny ones (over the limit after about 600). And
// one that does fit: a 1.1 MB file of spaces, stored as about a kilobyte.
// Usage: WebFitBench [big|tiny|spaces]... (all three without one).

#include "SiteFiles.h"

#include "image/SiteImage.h"
#include "support/TFixtureTree.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

void Measure(const char* title, const TFixtureTree& tree)
{
    TBuildOptions web;
    web.Web = true;
    const auto start = std::chrono::steady_clock::now();
    Text result;
    try {
        const TSiteImage site = BuildSite(tree.Path("site"), nullptr, {}, web);
        result = "image " + std::to_string(site.Image.Data->Size()) + " bytes";
    } catch (const Exception& e) {
        result = e.Message() + " / " + e.Detail();
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: --web build %.3f s\n  %s\n", title, seconds, result.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const auto wanted = [&](const char* name) {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0)
                return true;
        return argc == 1;
    };
    if (wanted("big")) {
        TFixtureTree tree;
        for (int i = 0; i < 6; ++i)
            tree.File("site/big" + std::to_string(i) + ".css", Css(1 << 20).substr(0, 1 << 20));
        Measure("six 1 MiB style sheets", tree);
    }
    if (wanted("tiny")) {
        TFixtureTree tree;
        for (int i = 0; i < 3000; ++i)
            tree.File("site/s" + std::to_string(i) + ".css",
                "." + Word() + std::to_string(i) + " { color: #" + std::to_string(i) + "; }\n");
        Measure("3,000 tiny style sheets", tree);
    }
    if (wanted("spaces")) {
        TFixtureTree tree;
        tree.File("site/spaces.css", Text(1100000, ' '));
        Measure("one 1.1 MB style sheet of spaces", tree);
    }
    return 0;
}
