#pragma once

#include "cli/TJsonEvents.h"
#include "image/VerifySite.h"

struct TWebCheck;

// The events of the commands that load no board, and of a send's check.

// build: {"event": "image", ...} and its summary.
void TellBuild(TJsonEvents& events, const Text& output, const TSiteImage& site, int status);

// verify: one "check" event per path asked for, then the summary.
void TellVerify(TJsonEvents& events, const TVerifyResult& result, int status);

// A send's check of a board's web side: a "web_check" event per look, and
// between them the "repair" when the whole image was written.
void TellWebCheck(
    TJsonEvents& events, const Text& port, const TWebCheck& check, const Text& assumed);
