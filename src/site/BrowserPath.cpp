#include "site/BrowserPath.h"

namespace {

bool Encoded(unsigned char b)
{
    return b <= 0x20 || b >= 0x7F || b == '"' || b == '#' || b == '<' || b == '>' || b == '?'
        || b == '`' || b == '{' || b == '}';
}

} // namespace

Text BrowserPath(const Text& webName)
{
    static const char Hex[] = "0123456789ABCDEF";
    Text path;
    path.reserve(webName.size());
    for (const char c : webName) {
        const auto b = static_cast<unsigned char>(c);
        if (Encoded(b)) {
            path += '%';
            path += Hex[b >> 4];
            path += Hex[b & 0x0F];
        } else
            path += c;
    }
    return path;
}
