// What --web makes of sites of real-looking front-end files: the image with
// and without it, against the sum of each compressible body at the best
// level of a common deflate library (libdeflate 12, and 9 as gzip -9 would
// give) plus the raw others; and how long a --web build of a 64 KiB site
// takes, first and again (the second reuses the gzip bodies by content, as
// a preview that rebuilds does).

#include "image/BuildWebImage.h"
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "support/TFixtureTree.h"

#include <libdeflate.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::mt19937 Random(2026);

int Pick(int n)
{
    return static_cast<int>(Random() % static_cast<unsigned>(n));
}

const char* const Words[] = { "button", "card", "header", "nav", "item", "active", "panel", "title",
    "input", "form", "grid", "col", "row", "modal", "toggle", "icon", "label", "list", "menu",
    "badge", "alert", "footer", "link", "table", "status", "value", "config", "device" };
const char* const Properties[] = { "margin", "padding", "color", "background", "border",
    "font-size", "line-height", "display", "width", "height", "border-radius", "gap" };

Text Word()
{
    return Words[Pick(28)];
}

// A framework-like style sheet: class rules with varied values.
Text Css(size_t size)
{
    std::ostringstream out;
    while (static_cast<size_t>(out.tellp()) < size) {
        out << "." << Word() << "-" << Word() << (Pick(3) == 0 ? ":hover" : "") << " {\n";
        for (int p = 1 + Pick(4); p > 0; --p) {
            out << "  " << Properties[Pick(12)] << ": ";
            if (Pick(2) == 0)
                out << Pick(48) << (Pick(2) ? "px" : "rem");
            else
                out << "#" << std::hex << Pick(0xFFFFFF) << std::dec;
            out << ";\n";
        }
        out << "}\n";
    }
    return out.str();
}

// A library-like script: small functions over varied names.
Text Js(size_t size)
{
    std::ostringstream out;
    out << "\"use strict\";\n";
    while (static_cast<size_t>(out.tellp()) < size) {
        const Text name = Word() + Word();
        out << "export function " << name << Pick(100) << "(el, opts) {\n"
            << "  const " << Word() << " = el.querySelector('." << Word() << "');\n"
            << "  if (!opts || opts." << Word() << " === undefined) return " << Pick(1000) << ";\n"
            << "  el.classList.toggle('" << Word() << "', opts." << Word() << " > " << Pick(50)
            << ");\n"
            << "  return el.dataset." << Word() << " ?? '" << Word() << "';\n}\n";
    }
    return out.str();
}

// An icon set: paths of coordinates.
Text Svg(size_t size)
{
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
           "stroke=\"currentColor\" stroke-width=\"2\">\n";
    while (static_cast<size_t>(out.tellp()) < size) {
        out << "<path d=\"M" << Pick(24) << " " << Pick(24);
        for (int i = 0; i < 6; ++i)
            out << (Pick(2) ? " L" : " l") << Pick(24) << "." << Pick(10) << " " << Pick(24);
        out << "z\"/>\n";
    }
    out << "</svg>\n";
    return out.str();
}

Text Json(size_t size)
{
    std::ostringstream out;
    out << "{\n";
    while (static_cast<size_t>(out.tellp()) < size)
        out << "  \"" << Word() << "_" << Pick(500)
            << "\": { \"enabled\": " << (Pick(2) ? "true" : "false") << ", \"" << Word()
            << "\": " << Pick(10000) << " },\n";
    out << "  \"end\": null\n}\n";
    return out.str();
}

Text Html(const Text& title)
{
    Text html = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title
        + "</title><link rel=\"stylesheet\" href=\"/style.css\"><script type=\"module\" "
          "src=\"/app.js\"></script></head><body>\n";
    for (int i = 0; i < 25; ++i)
        html += "<div class=\"" + Word() + "\"><label>" + Word() + "</label><input name=\"" + Word()
            + "\"></div>\n";
    return html + "</body></html>\n";
}

Text Noise(size_t size)
{
    Text bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(Random() & 0xFF);
    return bytes;
}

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
