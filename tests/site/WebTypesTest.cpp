#include "site/WebTypes.h"
#include "site/TFileRecord.h"

#include <gtest/gtest.h>

namespace {

// The type a browser needs per extension, without case; the board's own
// three-type table stays as it is without webTypes.
TEST(WebTypes, ByExtensionWithoutCase)
{
    const struct {
        const char* Name;
        const char* Web;
        const char* Plain;
    } cases[] = {
        { "index.HTML", "text/html", "text/html" },
        { "page.htm", "text/html", "text/html" },
        { "style.css", "text/css", "unknown" },
        { "app.js", "text/javascript", "unknown" },
        { "app.MJS", "text/javascript", "unknown" },
        { "data.json", "application/json", "unknown" },
        { "site.webmanifest", "application/manifest+json", "unknown" },
        { "Logo.Svg", "image/svg+xml", "unknown" },
        { "a.png", "image/png", "unknown" },
        { "a.JPG", "image/jpeg", "unknown" },
        { "a.jpeg", "image/jpeg", "unknown" },
        { "a.gif", "image/gif", "image/gif" },
        { "favicon.ico", "image/x-icon", "unknown" },
        { "a.webp", "image/webp", "unknown" },
        { "a.avif", "image/avif", "unknown" },
        { "f.woff", "font/woff", "unknown" },
        { "f.woff2", "font/woff2", "unknown" },
        { "robots.txt", "text/plain", "unknown" },
        { "feed.xml", "application/xml", "unknown" },
        { "doc.pdf", "application/pdf", "unknown" },
        { "m.wasm", "application/wasm", "unknown" },
        { "f.TTF", "font/ttf", "unknown" },
        { "f.otf", "font/otf", "unknown" },
        { "song.mp3", "audio/mpeg", "unknown" },
        { "clip.mp4", "video/mp4", "unknown" },
        { "clip.webm", "video/webm", "unknown" },
        { "page.xhtml", "application/xhtml+xml", "unknown" },
        { "archive.tar.gz", "application/octet-stream", "unknown" },
        { "README", "application/octet-stream", "unknown" },
        { "css", "application/octet-stream", "unknown" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TFileRecord(c.Name, "/site/", "\\", true).ContentType, c.Web);
        EXPECT_EQ(TFileRecord(c.Name, "/site/", "\\").ContentType, c.Plain);
    }
    // A dot in a folder's name is no extension.
    EXPECT_EQ(TFileRecord("notes", "/site/v1.css/", "\\v1.css\\", true).ContentType,
        "application/octet-stream");
}

TEST(WebTypes, RefusedAsUnknown)
{
    for (const char* name : { "/s/logo.svg", "/s/A.MJS", "/s/style.css", "/s/app.js" })
        EXPECT_TRUE(RefusedAsUnknown(name)) << name;
    // An image a browser sniffs, and the board's own types.
    for (const char* name : { "/s/photo.png", "/s/a.json", "/s/index.html", "/s/a.gif" })
        EXPECT_FALSE(RefusedAsUnknown(name)) << name;
}

} // namespace
