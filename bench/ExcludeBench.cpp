// How long exclude patterns with many stars take on long names and deep
// paths: each check walks the name once per pattern.

#include "site/ExcludeRules.h"
#include "support/Repeated.h"

#include <chrono>
#include <cstdio>

namespace {

void Measure(const char* title, const Text& pattern, const Text& path)
{
    TExcludeRules rules;
    rules.Add(pattern);
    constexpr int Rounds = 1000;
    int excluded = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i)
        excluded += rules.Excludes(path, false) ? 1 : 0;
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.1f us a check (%s)\n", title, seconds / Rounds * 1e6,
        excluded ? "excluded" : "kept");
}

} // namespace

int main()
{
    Measure("\"*a*a*a*a*a*b\" on a 200-letter name", "*a*a*a*a*a*b", Text(200, 'a'));
    Measure(
        "\"**/\" nine times on a 40-deep path", Repeated("**/", 9) + "x", Repeated("d/", 40) + "y");
    Measure("\"/**/a*a*a*a*a*b\" on a 40-deep path to a 200-letter name", "/**/a*a*a*a*a*b",
        Repeated("d/", 40) + Text(200, 'a'));
    Measure("\"*.bak\" on an ordinary name", "*.bak", "img/logo.gif");
    return 0;
}
