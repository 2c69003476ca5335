#include "site/TFileRecord.h"

#include "site/BrowserPath.h"
#include "site/WebTypes.h"

TFileRecord::TFileRecord(const Text& name, const Text& dirPath, const Text& webDir, bool webTypes)
    : FullName(dirPath + name)
    , WebName(Back2FowardSlash(webDir + name))
    , Path(webTypes ? BrowserPath(WebName) : WebName)
    , Reference(Filename2Reference(Path))
    , ContentType(webTypes ? WebContentType(FullName) : ContentTypeOf(FullName))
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
    const Text ext = LowerExtension(fullName);
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".htm" || ext == ".html")
        return "text/html";
    return "unknown";
}
