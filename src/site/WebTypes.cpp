#include "site/WebTypes.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using TTypeRow = std::pair<std::string_view, std::string_view>;

constexpr std::array<TTypeRow, 31> Types { {
    { ".html", "text/html" },
    { ".htm", "text/html" },
    { ".css", "text/css" },
    { ".js", "text/javascript" },
    { ".mjs", "text/javascript" },
    { ".json", "application/json" },
    { ".webmanifest", "application/manifest+json" },
    { ".svg", "image/svg+xml" },
    { ".png", "image/png" },
    { ".jpg", "image/jpeg" },
    { ".jpeg", "image/jpeg" },
    { ".gif", "image/gif" },
    { ".ico", "image/x-icon" },
    { ".webp", "image/webp" },
    { ".avif", "image/avif" },
    { ".woff", "font/woff" },
    { ".woff2", "font/woff2" },
    { ".txt", "text/plain" },
    { ".xml", "application/xml" },
    { ".pdf", "application/pdf" },
    { ".wasm", "application/wasm" },
    { ".map", "application/json" },
    { ".csv", "text/csv" },
    { ".md", "text/markdown" },
    { ".bmp", "image/bmp" },
    { ".ttf", "font/ttf" },
    { ".otf", "font/otf" },
    { ".mp3", "audio/mpeg" },
    { ".mp4", "video/mp4" },
    { ".webm", "video/webm" },
    { ".xhtml", "application/xhtml+xml" },
} };

} // namespace

Text LowerExtension(const Text& fullName)
{
    const auto dot = fullName.rfind('.');
    if (dot == Text::npos || fullName.find('/', dot) != Text::npos)
        return {};
    Text ext = fullName.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

Text WebContentType(const Text& fullName)
{
    const Text ext = LowerExtension(fullName);
    for (const auto& [extension, type] : Types)
        if (ext == extension)
            return Text(type);
    return "application/octet-stream";
}

bool RefusedAsUnknown(const Text& fullName)
{
    const Text ext = LowerExtension(fullName);
    return ext == ".svg" || ext == ".mjs" || ext == ".css" || ext == ".js";
}
