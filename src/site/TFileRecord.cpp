#include "site/TFileRecord.h"

TFileRecord::TFileRecord(const Text& name, const Text& dirPath, const Text& webDir)
    : FullName(dirPath + name)
    , WebName(Back2FowardSlash(webDir + name))
    , Reference(Filename2Reference(WebName))
    , ContentType(ContentTypeOf(FullName))
{
}

Text TFileRecord::Back2FowardSlash(const Text& text)
{
    Text result = text;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

uint8_t TFileRecord::Filename2Reference(const Text& text)
{
    uint8_t sum = 0;
    for (const char c : text)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

Text TFileRecord::ContentTypeOf(const Text& fullName)
{
    // The extension runs from the last "." to the end, unless a "/" follows it:
    // a dot in a directory name never counts.
    const auto dot = fullName.rfind('.');
    if (dot == Text::npos || fullName.find('/', dot) != Text::npos)
        return "unknown";
    Text ext = fullName.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".htm" || ext == ".html")
        return "text/html";
    return "unknown";
}
