// What --web makes of sites of real-looking front-end files: the image with
// and without it, against the sum of each compressible body at the best
// level of a common deflate library (libdeflate 12, and 9 as gzip -9 would
// give) plus the raw others; and how long a --web build of a 64 KiB site
// takes, first and again (the second reuses the gzip bodies by content, as
// a preview that rebuilds does).

#include "SiteFiles.h"

#include "image/BuildWebImage.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "support/TFixtureTree.h"

#include <libdeflate.h>

#include <chrono>
#include <cstdio>

namespace {

struct TSiteFile {
    Text Path;
    Text Content;
};

size_t Deflated(const Text& data, int level)
{
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    Text out(libdeflate_gzip_compress_bound(c, data.size()), '\0');
    const size_t n = libdeflate_gzip_compress(c, data.data(), data.size(), out.data(), out.size());
    libdeflate_free_compressor(c);
    return n;
}

double Seconds(const std::chrono::steady_clock::duration& d)
{
    return std::chrono::duration<double>(d).count();
}

void Measure(const char* title, const std::vector<TSiteFile>& files)
{
    TFixtureTree tree;
    size_t raw = 0;
    size_t best12 = 0;
    size_t best9 = 0;
    for (const TSiteFile& file : files) {
        tree.File("site/" + file.Path, file.Content);
        raw += file.Content.size();
        TFileRecord record(file.Path, "/", "\\", true);
        const bool compressible = Compressible(record.ContentType, false);
        best12 += compressible ? std::min(file.Content.size(), Deflated(file.Content, 12))
                               : file.Content.size();
        best9 += compressible ? std::min(file.Content.size(), Deflated(file.Content, 9))
                              : file.Content.size();
    }
    TBuildOptions web;
    web.Web = true;
    const auto plain = BuildSite(tree.Path("site")).Image.Data->Size();
    const auto start = std::chrono::steady_clock::now();
    const TSiteImage site = BuildSite(tree.Path("site"), nullptr, {}, web);
    const double first = Seconds(std::chrono::steady_clock::now() - start);
    const auto built = site.Image.Data->Size();
    // The bodies alone: the image less its table, entry prefixes and headers.
    int64_t bodies = 0;
    for (const TEntryView& entry :
        TFileDataReader(site.Image.Data->Memory(), site.Image.Data->Size()).Entries())
        bodies += entry.BodySize();
    const auto again = std::chrono::steady_clock::now();
    BuildSite(tree.Path("site"), nullptr, {}, web);
    const double second = Seconds(std::chrono::steady_clock::now() - again);
    std::printf("%s: %zu files, %zu bytes raw\n", title, files.size(), raw);
    std::printf("  image without --web %lld bytes, with --web %lld bytes (%.0f %%)\n",
        static_cast<long long>(plain), static_cast<long long>(built),
        100.0 * static_cast<double>(built) / static_cast<double>(plain));
    std::printf("  bodies at libdeflate 12: %zu bytes, ratio image/that %.3f; at level 9: %zu, "
                "ratio %.3f\n",
        best12, static_cast<double>(built) / static_cast<double>(best12), best9,
        static_cast<double>(built) / static_cast<double>(best9));
    std::printf("  bodies in the --web image: %lld bytes, ratio that/libdeflate 12 %.3f\n",
        static_cast<long long>(bodies), static_cast<double>(bodies) / static_cast<double>(best12));
    std::printf("  --web build %.3f s, again %.3f s\n", first, second);
}

} // namespace

int main()
{
    Measure("framework page (css, library, icons, favicon)",
        { { "index.html", Html("Home") }, { "style.css", Css(24000) }, { "app.js", Js(30000) },
            { "icons.svg", Svg(6000) }, { "favicon.ico", Noise(1150) } });
    Measure("settings UI (two pages, css, js, json)",
        { { "index.html", Html("Status") }, { "settings/index.html", Html("Settings") },
            { "style.css", Css(3000) }, { "app.js", Js(2500) }, { "config.json", Json(1200) },
            { "404.html", "<p>not found</p>" } });
    Measure("photo page (jpeg-like bodies stay raw)",
        { { "index.html", Html("Photos") }, { "a.jpg", Noise(9000) }, { "b.png", Noise(7000) },
            { "style.css", Css(2000) } });
    Measure("64 KiB site",
        { { "index.html", Html("Big") }, { "style.css", Css(20000) }, { "app.js", Js(28000) },
            { "icons.svg", Svg(8000) }, { "data.json", Json(6000) } });
    return 0;
}
