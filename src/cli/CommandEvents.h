#pragma once

#include "cli/TJsonEvents.h"
#include "image/VerifySite.h"

// The events of the commands that load no board.

// build: {"event": "image", ...} and its summary.
void TellBuild(TJsonEvents& events, const Text& output, const TSiteImage& site, int status);

// verify: one "check" event per path asked for, then the summary.
void TellVerify(TJsonEvents& events, const TVerifyResult& result, int status);
