#include "framework/OutputField.h"

#include <algorithm>

namespace {

bool Plain(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '"' && c != '\\' && c != ',' && c != ';';
}

} // namespace

Text Field(const Text& value)
{
    if (!value.empty() && value != "-" && std::all_of(value.begin(), value.end(), [](char c) {
            return Plain(static_cast<unsigned char>(c));
        }))
        return value;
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
