#pragma once

#include "framework/TMemoryStream.h"
#include "image/SiteImage.h"
#include "image/VerifySite.h"
#include "load/RememberedLoad.h"

#include <functional>
#include <optional>
#include <vector>

// A look at a board's web side after a load, and what was done when a load
// that went by what the board was thought to hold found it serving
// something else: the whole image written, and a second look.
struct TWebCheck {
    Text Url;
    TVerifyResult First;
    bool Answered = false; // a response came for some path of the first look
    bool Repaired = false; // the first look failed and the whole image was written
    bool RepairComplete = false; // that load wrote every page it planned
    std::optional<TVerifyResult> Again; // the look after a complete repair

    // Whether the last look found every path served as the image serves it.
    bool Passed() const;
};

// One look at the board through a GET: the site's paths, or the image's
// slots when the site has no files, as verify takes it.
using TLookAtBoard = std::function<TVerifyResult(const THttpGet& get)>;
TLookAtBoard LookFor(const TMemoryStream& image, const TSiteImage& site);

// Writes the whole image after a look that found what it was given;
// true when every page was written.
using TWholeLoad = std::function<bool(const TVerifyResult& found)>;

class TDownloadHost;
class TSerialPort;

// The repair a load of this board makes: the whole image (packed, as built)
// written as a load without --since writes it, its pages (every page with
// Whole), and the board remembered with it and the url. All it takes must
// outlive it.
TWholeLoad WholeImageLoad(TBoardRecords& records, const TBoardIdentity& board, bool whole,
    const Text& url, const TMemoryStream& packed, TDownloadHost& host, TSerialPort& port,
    const Text& portName);

// Looks at the board through get; when a path differs, another answered
// and repair is set, writes the whole image with it and looks again.
TWebCheck CheckAndRepair(
    const Text& url, const THttpGet& get, const TLookAtBoard& look, const TWholeLoad& repair);

class THttpClient;

// The GET verify asks a board with: the client's, its failures as the
// check's EFetchFailed, so one path that fails leaves the others checked.
THttpGet BoardGetter(THttpClient& client);

// The same through the board's web side at url (THttpClient).
TWebCheck CheckAndRepair(const Text& url, const TLookAtBoard& look, const TWholeLoad& repair);

// What a check says: "verify URL: checked=8 matched=8 mismatched=0
// skipped=0", and after a repair what happened ("the board did not hold
// ASSUMED: wrote the whole image; verify passed").
std::vector<Text> WebCheckLines(const TWebCheck& check, const Text& assumed);

// What the fast loads go by, for those lines.
extern const Text LastLoadedHere; // "what this machine last loaded"
