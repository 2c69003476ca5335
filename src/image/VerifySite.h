#pragma once

#include "framework/Exception.h"
#include "framework/TMemoryStream.h"
#include "framework/Text.h"
#include "image/SiteImage.h"

#include <cstdint>
#include <functional>
#include <vector>

// One GET from the board's web server: the response as it came, status line
// and header included, read no further than limit bytes (a hostile server
// may send without end). Raises EFetchFailed when the path cannot be fetched.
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

// Each web name must get the stored response its slot leads to, byte for
// byte (for a name whose slot another file takes, that file's: the image
// answers so too), each folder address its index page's, and one path that
// no file takes the 404 entry's (or, in an image without one, the board's
// own 404 status).
// image: the site's image when it has been taken out of site.
TVerifyResult VerifySite(
    const TSiteImage& site, const THttpGet& get, const TMemoryStream* image = nullptr);

// Without names, a path is made up for each slot: every entry a slot leads
// to is asked for once, under its first slot, and one slot holding 0 must
// get the board's own 404 status.
TVerifyResult VerifyImage(const TMemoryStream& image, const THttpGet& get);

// When the board fails the check of the site built with options, whether it
// serves the same site built the other way, with or without --web: then the
// line that says so ("the board serves the --web image of this site; add
// --web"), else empty. The other build is asked only where it differs.
Text OtherBuildServed(const Text& root, const TBuildOptions& options, const THttpGet& get);

// A path of plain letters whose Reference is r.
Text PathForReference(uint8_t r);
