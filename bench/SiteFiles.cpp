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

Text SourceCss(size_t size)
{
    std::ostringstream out;
    out << "/*\n * Styles of the device's pages.\n *\n * Colours follow the panel's light "
           "and dark themes; sizes are in rem so that\n * the browser's own font size "
           "scales everything.\n */\n\n:root {\n    --accent: #2a7ae2;\n    --muted: "
           "#6b7280;\n    --radius: 0.5rem;\n}\n\n";
    while (static_cast<size_t>(out.tellp()) < size) {
        const Text block = Word();
        out << "/* ---- " << block << " ---------------------------------------- */\n\n";
        for (int rule = 2 + Pick(3); rule > 0; --rule) {
            out << "." << block << "-" << Word() << (Pick(4) == 0 ? ":hover" : "") << ",\n."
                << block << "--" << Word() << " {\n";
            for (int p = 2 + Pick(4); p > 0; --p) {
                out << "    " << Properties[Pick(12)] << ": ";
                if (Pick(3) == 0)
                    out << "var(--accent)";
                else if (Pick(2) == 0)
                    out << Pick(48) << (Pick(2) ? "px" : ".5rem");
                else
                    out << "#" << std::hex << 0x100000 + Pick(0xEFFFFF) << std::dec;
                out << ";\n";
            }
            out << "}\n\n";
        }
    }
    return out.str();
}

Text SourceJs(size_t size, const Text& marker)
{
    std::ostringstream out;
    out << "/**\n * The device's front end: reads its state from the board and keeps the\n"
           " * page in step with it. No framework; each view is a function.\n */\n\n"
           "const state = {\n    // what the board reported last\n    readings: {},\n"
           "    status: '"
        << marker << "',\n};\n\n";
    int n = 0;
    while (static_cast<size_t>(out.tellp()) < size) {
        const Text name = Word() + "View" + std::to_string(++n);
        const Text field = Word();
        out << "/**\n * Draws the " << Word() << " " << Word() << " into its element.\n"
            << " * @param {HTMLElement} element  where it goes\n"
            << " * @param {object} options  what the caller wants shown\n"
            << " * @returns {number} how many items were drawn\n */\n"
            << "export function " << name << "(element, options) {\n"
            << "    // nothing to draw without an element\n"
            << "    if (!element) {\n        return 0;\n    }\n"
            << "    const items = element.querySelectorAll('." << Word() << "-" << Word() << "');\n"
            << "    let drawn = 0;\n"
            << "    for (const item of items) {\n"
            << "        const value = options?." << field << " ?? state.readings." << field << ";\n"
            << "        item.textContent = String(value ?? '" << Word() << "');\n"
            << "        item.classList.toggle('" << Word() << "', value > " << Pick(100) << ");\n"
            << "        drawn += 1;\n    }\n    return drawn;\n}\n\n";
    }
    out << "document.addEventListener('DOMContentLoaded', () => {\n"
           "    document.body.dataset.status = state.status;\n});\n";
    return out.str();
}

Text SourceSvg(size_t icons)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Icon sprite: one symbol a "
           "glyph, drawn on a 24 px grid. -->\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
    for (size_t i = 0; i < icons; ++i) {
        out << "    <!-- " << Word() << " -->\n    <symbol id=\"icon-" << Word() << i
            << "\" viewBox=\"0 0 24 24\">\n        <path fill=\"none\" stroke=\"currentColor\" "
               "stroke-width=\"2.000\" d=\"M "
            << Pick(24) << ".00 " << Pick(24) << ".00";
        for (int k = 0; k < 5; ++k)
            out << " L " << Pick(24) << "." << Pick(10) << "0 " << Pick(24) << ".00";
        out << " Z\" />\n    </symbol>\n";
    }
    out << "</svg>\n";
    return out.str();
}

Text SourceJson(size_t size)
{
    std::ostringstream out;
    out << "{\n    \"version\": 3,\n    \"settings\": [\n";
    bool first = true;
    while (static_cast<size_t>(out.tellp()) < size) {
        out << (first ? "" : ",\n") << "        {\n            \"name\": \"" << Word() << "_"
            << Word() << "\",\n            \"enabled\": " << (Pick(2) ? "true" : "false")
            << ",\n            \"value\": " << Pick(10000) << ",\n            \"unit\": \""
            << Word() << "\"\n        }";
        first = false;
    }
    out << "\n    ]\n}\n";
    return out.str();
}

Text SourceHtml(const Text& title, bool form)
{
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n    <head>\n        <meta charset=\"utf-8\">\n"
           "        <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "        <title>"
        << title
        << "</title>\n        <!-- styles first, so that the page never shows unstyled -->\n"
           "        <link rel=\"stylesheet\" href=\"/style.css\">\n"
           "        <script type=\"module\" src=\"/app.js\"></script>\n    </head>\n"
           "    <body>\n        <header class=\"header-bar\">\n            <h1>"
        << title << "</h1>\n            <!--#echo var=\"HOSTNAME\" -->\n        </header>\n";
    if (form) {
        out << "        <!-- each setting is one row: label, field, unit -->\n"
               "        <form method=\"post\" action=\"/settings\">\n";
        for (int i = 0; i < 14; ++i) {
            const Text name = Word() + "_" + std::to_string(i);
            out << "            <div class=\"form-row\">\n                <label for=\"" << name
                << "\">" << Word() << " " << Word() << "</label>\n"
                << "                <input id=\"" << name << "\" name=\"" << name
                << "\" type=\"text\" value=\"%" << name << "%\">\n"
                << "                <span class=\"unit\">" << Word() << "</span>\n"
                << "            </div>\n";
        }
        out << "            <button type=\"submit\" class=\"button-primary\">Save</button>\n"
               "        </form>\n";
    } else {
        out << "        <main id=\"app\">\n";
        for (int i = 0; i < 10; ++i)
            out << "            <section class=\"card-" << Word() << "\">\n                <h2>"
                << Word() << "</h2>\n                <p class=\"" << Word() << "-value\">"
                << "%" << Word() << "_" << i << "%</p>\n            </section>\n";
        out << "        </main>\n";
    }
    out << "        <footer>\n            <!-- served by the board itself -->\n"
           "            <p>QV web server</p>\n        </footer>\n    </body>\n</html>\n";
    return out.str();
}
