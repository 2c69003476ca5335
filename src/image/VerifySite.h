#pragma once

#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "framework/Text.h"
#include "image/SiteImage.h"

#include <cstdint>
#include <functional>
#include <vector>

// One GET from the board's web server: the whole response, read no further
// than limit (a hostile server may send without end); raises EFetchFailed.
using THttpGet = std::function<Text(const Text& path, size_t limit)>;

// Why a GET brought no response to compare ("Connection refused"); the
// check counts it as a mismatch and goes on.
class EFetchFailed : public Exception {
public:
    using Exception::Exception;
};

// One path asked for and what came back.
struct TVerifyCheck {
    Text Path; // a web name, or a path made up to reach a slot
    Text Note; // what a made-up path stands for; empty for a web name
    bool Match = false;
    int64_t Offset = -1; // the first byte that differs, -1 when all match
    Text Cause; // why nothing could be compared; empty when a response came
};

struct TVerifyResult {
    std::vector<TVerifyCheck> Checks;
    std::vector<Text> Skipped; // web names a client cannot ask for as they are

    int Mismatches() const;
    // "checked=8 matched=7 mismatched=1 skipped=0".
    Text Summary() const;
};

// Checks that each web name, folder index and one missing path get, byte for
// byte, the response the image answers with; image, when taken out of site.
TVerifyResult VerifySite(
    const TSiteImage& site, const THttpGet& get, const TMemoryStream* image = nullptr);

// The same for an image without names: a path made up for each entry's first
// slot, and one for a slot holding 0.
TVerifyResult VerifyImage(const TMemoryStream& image, const THttpGet& get);

// When the board fails the check, the line saying it serves the site built
// the other way ("... add --web"), else empty.
Text OtherBuildServed(const Text& root, const TBuildOptions& options, const THttpGet& get);

// A path of plain letters whose Reference is r.
Text PathForReference(uint8_t r);
