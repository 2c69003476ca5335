#include "load/FieldEscape.h"

#include "framework/OutputField.h"
#include "site/WebTypes.h"

TFieldEscape FieldEscapeOf(const Text& webName)
{
    const Text extension = LowerExtension(webName);
    if (extension == ".json")
        return TFieldEscape::Json;
    if (extension == ".html" || extension == ".htm" || extension == ".xhtml")
        return TFieldEscape::Html;
    return TFieldEscape::AsWritten;
}

Text EscapedValue(const Text& value, TFieldEscape escape)
{
    if (escape == TFieldEscape::Json) {
        const Text quoted = JsonString(value);
        return quoted.substr(1, quoted.size() - 2);
    }
    if (escape == TFieldEscape::AsWritten)
        return value;
    Text html;
    html.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
    return html;
}
