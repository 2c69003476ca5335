// What --minify saves on two front ends as they are written by hand (a
// framework-like dashboard and a device's settings pages): the image with
// --web and with --web --minify, the load each makes on the line (the goal:
// minified at most 0.85 of it), and how long each build takes.

#include "SiteFiles.h"

#include "image/LoadTime.h"
#include "image/SiteImage.h"
#include "support/TFixtureTree.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct TSiteFile {
    Text Path;
    Text Content;
};

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

double LoadOf(int64_t imageSize)
{
    return static_cast<double>(LoadMicroseconds(LoadPages(imageSize))) / 1e6;
}

void Measure(const char* title, const std::vector<TSiteFile>& files)
{
    TFixtureTree tree;
    size_t raw = 0;
    for (const TSiteFile& file : files) {
        tree.File("site/" + file.Path, file.Content);
        raw += file.Content.size();
    }
    TBuildOptions web;
    web.Web = true;
    TBuildOptions minify = web;
    minify.Minify = true;
    auto start = std::chrono::steady_clock::now();
    const int64_t plain = BuildSite(tree.Path("site"), nullptr, {}, web).Image.Data->Size();
    const double plainTime = Seconds(std::chrono::steady_clock::now() - start);
    TScanReport report;
    start = std::chrono::steady_clock::now();
    const int64_t small = BuildSite(tree.Path("site"), &report, {}, minify).Image.Data->Size();
    const double smallTime = Seconds(std::chrono::steady_clock::now() - start);
    std::printf("%s: %zu files, %zu bytes as written\n", title, files.size(), raw);
    std::printf("  --web          image %6lld bytes, load %5.2f s, build %.2f s\n",
        static_cast<long long>(plain), LoadOf(plain), plainTime);
    std::printf("  --web --minify image %6lld bytes, load %5.2f s, build %.2f s (%zu refused)\n",
        static_cast<long long>(small), LoadOf(small), smallTime, report.MinifyRefused.size());
    std::printf("  minified/plain: image %.3f, load %.3f (goal: load <= 0.85)\n",
        static_cast<double>(small) / static_cast<double>(plain), LoadOf(small) / LoadOf(plain));
}

} // namespace

int main()
{
    Measure("framework page (dashboard: html, css, script, icon sprite, manifest, favicon)",
        { { "index.html", SourceHtml("Dashboard", false) }, { "style.css", SourceCss(9000) },
            { "app.js", SourceJs(12000) }, { "icons.svg", SourceSvg(14) },
            { "site.webmanifest", SourceJson(600) }, { "favicon.ico", Noise(1150) } });
    Measure("settings page (status and settings pages, css, script, json, 404)",
        { { "index.html", SourceHtml("Status", false) },
            { "settings/index.html", SourceHtml("Settings", true) },
            { "style.css", SourceCss(3000) }, { "app.js", SourceJs(4000) },
            { "config.json", SourceJson(1500) }, { "404.html", "<p>not found</p>\n" } });
    return 0;
}
