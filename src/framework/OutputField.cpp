#include "framework/OutputField.h"

#include <algorithm>
#include <cstddef>

namespace {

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
            quoted += "\\x" + Hex2(b);
        else
            quoted += c;
    }
    return quoted + "\"";
}

// The length of the UTF-8 sequence at value[at] when it is a well-formed
// character other than a control one (C0, DEL, C1), else 0.
size_t PrintableCharLength(const Text& value, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(value[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > value.size())
        return 0;
    unsigned code = lead & (0x7Fu >> length);
    for (size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const unsigned least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool wellFormed
        = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return wellFormed && code >= 0xA0 ? length : 0;
}

bool PrintableText(const Text& value)
{
    for (size_t at = 0; at < value.size();) {
        const size_t length = PrintableCharLength(value, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace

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
        && PrintableText(value))
        return value;
    return Quoted(value);
}
