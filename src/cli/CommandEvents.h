#pragma once

#include "cli/TJsonEvents.h"
#include "image/VerifySite.h"

struct TWebCheck;

// The events of the commands that load no board, and of a send's check.

// build: {"event": "image", ...} and its summary. The image event holds what
// the scan and the build noted, so a script needs nothing from stderr: the
// 404 entry, unreachable files and their renames, names a browser cannot
// reach, files the minifier refused, the notes that --web would answer, and
// the pages and seconds of a load into an EEPROM of eepromSize bytes.
void TellBuild(TJsonEvents& events, const Text& output, const TSiteImage& site,
    const TScanReport& report, int64_t eepromSize, int status);

// verify: one "check" event per path asked for, then the summary.
void TellVerify(TJsonEvents& events, const TVerifyResult& result, int status);

// A send's check of a board's web side: a "web_check" event per look, and
// between them the "repair" when the whole image was written.
void TellWebCheck(
    TJsonEvents& events, const Text& port, const TWebCheck& check, const Text& assumed);
