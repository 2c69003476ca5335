#include "SiteFiles.h"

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

} // namespace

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
