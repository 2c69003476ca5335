#include "framework/OutputField.h"

#include <algorithm>
#include <cstddef>

namespace {

unsigned char Byte(const Text& text, size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// The length of the well-formed UTF-8 character at text[at], with its code
// point in code; 0 when the bytes there are not one.
size_t Utf8Char(const Text& text, size_t at, char32_t& code)
{
    const unsigned char lead = Byte(text, at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    code = lead & (0x7Fu >> length);
    for (size_t i = at + 1; i < at + length; ++i) {
        if ((Byte(text, i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (Byte(text, i) & 0x3Fu);
    }
    const char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool wellFormed
        = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return wellFormed ? length : 0;
}

bool Control(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Characters that show nothing of their own but change what the text around
// them looks like: a name holding one can read as another.
bool Hiding(char32_t code)
{
    struct TRange {
        char32_t First;
        char32_t Last;
    };
    static const TRange ranges[] = {
        { 0x00AD, 0x00AD }, // soft hyphen
        { 0x061C, 0x061C }, // Arabic letter mark
        { 0x180E, 0x180E }, // Mongolian vowel separator
        { 0x200B, 0x200F }, // zero-width space, joiners, LRM, RLM
        { 0x2028, 0x202E }, // line and paragraph separators, bidi embeddings and overrides
        { 0x2060, 0x2064 }, // word joiner, invisible operators
        { 0x2066, 0x206F }, // bidi isolates, deprecated format characters
        { 0xFEFF, 0xFEFF }, // byte order mark, zero-width no-break space
        { 0xFFF9, 0xFFFB }, // interlinear annotation
        { 0xE0000, 0xE007F }, // tags
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
        [code](const TRange& r) { return code >= r.First && code <= r.Last; });
}

// The length of the character at text[at] when it may be shown as it is,
// else 0.
size_t ShownLength(const Text& text, size_t at, bool keepNewlines)
{
    char32_t code = 0;
    const size_t length = Utf8Char(text, at, code);
    if (length == 0 || Hiding(code))
        return 0;
    return !Control(code) || (keepNewlines && code == '\n') ? length : 0;
}

bool ShownAsItIs(const Text& text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = ShownLength(text, at, false);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool Plain(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '"' && c != '\\' && c != ',' && c != ';';
}

Text Quoted(const Text& value)
{
    Text quoted = "\"";
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            quoted += Text("\\") + c;
        else if (b < 0x20 || b >= 0x7F)
            quoted += "\\x" + TwoHexDigits(b);
        else
            quoted += c;
    }
    return quoted + "\"";
}

} // namespace

bool ValidUtf8(const Text& text)
{
    char32_t code = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8Char(text, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

Text JsonString(const Text& value)
{
    const bool utf8 = ValidUtf8(value);
    Text json = "\"";
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            json += Text("\\") + c;
        else if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8))
            json += "\\u00" + TwoHexDigits(b);
        else
            json += c;
    }
    return json + "\"";
}

Text Field(const Text& value)
{
    if (!value.empty() && value != "-" && std::all_of(value.begin(), value.end(), [](char c) {
            return Plain(static_cast<unsigned char>(c));
        }))
        return value;
    return Quoted(value);
}

Text NameField(const Text& value)
{
    if (!value.empty() && value.front() != ' ' && value.front() != '"' && value.back() != ' '
        && ShownAsItIs(value))
        return value;
    return Quoted(value);
}

Text ShownText(const Text& text, bool keepNewlines)
{
    Text shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = ShownLength(text, at, keepNewlines);
        if (length > 0) {
            shown.append(text, at, length);
            at += length;
            continue;
        }
        // A whole character escaped when it is one, else the one byte that is not.
        char32_t code = 0;
        const size_t escaped = std::max<size_t>(Utf8Char(text, at, code), 1);
        for (size_t i = at; i < at + escaped; ++i)
            shown += "\\x" + TwoHexDigits(Byte(text, i));
        at += escaped;
    }
    return shown;
}

Text JsonStringOrNull(const Text& value)
{
    return value.empty() ? Text("null") : JsonString(value);
}

Text JsonErrorText(const Text& value)
{
    size_t end = value.size();
    while (end > 0 && value[end - 1] == ' ')
        --end;
    return JsonString(value.substr(0, end));
}

namespace {

// The columns a terminal gives a character: none for a combining mark, two
// for the wide East Asian ranges and emoji, one for the rest.
size_t Columns(char32_t code)
{
    const auto in = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
    if (in(0x0300, 0x036F) || in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) || in(0x20D0, 0x20FF)
        || in(0xFE20, 0xFE2F))
        return 0;
    if (in(0x1100, 0x115F) || (in(0x2E80, 0xA4CF) && code != 0x303F) || in(0xAC00, 0xD7A3)
        || in(0xF900, 0xFAFF) || in(0xFE30, 0xFE4F) || in(0xFF00, 0xFF60) || in(0xFFE0, 0xFFE6)
        || in(0x1F300, 0x1F64F) || in(0x1F900, 0x1F9FF) || in(0x20000, 0x3FFFD))
        return 2;
    return 1;
}

} // namespace

size_t DisplayWidth(const Text& text)
{
    size_t width = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = Utf8Char(text, at, code);
        width += length == 0 ? 1 : Columns(code);
        at += std::max<size_t>(length, 1);
    }
    return width;
}
