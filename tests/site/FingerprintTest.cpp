#include "site/Fingerprint.h"

#include <gtest/gtest.h>

namespace {

// The names bundlers give their output, and names that only look alike.
TEST(Fingerprint, ByTheHashBeforeTheExtension)
{
    const struct {
        const char* Name;
        bool Fingerprinted;
    } cases[] = {
        { "/assets/index-3f2a1b9c.js", true }, // Rollup, hex
        { "/app.4e5f6a7b.css", true }, // webpack, Parcel
        { "/assets/index-BxQz3a9K.js", true }, // Vite
        { "/main.0123456789abcdef0123.js", true }, // webpack's 20 digits
        { "/chunk-5f0c6e1d0a0c4e1fb0a3e3f7f9c7a1b2c3d4e5f60718293a4b5c6d7e8f9012.js", true },
        { "/img/logo-a1b2c3d4.svg", true }, { "/index.html", false }, { "/app.js", false },
        { "/jquery-3.7.1.min.js", false }, { "/polyfill-20240101.js", false }, // a date: no letter
        { "/cafe-deadbeef.js", false }, // no digit
        { "/app-3F2A1B9C.js", false }, // upper-case hex is no one's hash
        { "/index-3f2a1b9.js", false }, // 7 digits
        { "/index-BXQZ3A9K.js", false }, // no lower case
        { "/settings-Password.js", false }, // no digit
        { "/icon-192x192.png", false }, { "/3f2a1b9c.js", false }, // nothing before it
        { "/index-3f2a1b9c", false }, // no extension
        { "/v-3f2a1b9c/app.js", false }, // a folder's name
        { "/index-3f2a1b9c.js.map", false }, // the hash is not last
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fingerprinted(c.Name), c.Fingerprinted) << c.Name;
}

} // namespace
