#pragma once

#include "image/VerifySite.h"

#include "cli/TConsole.h"

class THttpClient;

namespace CLI {
class Validator;
}

// The GET verify asks a board with: the client's, its failures as the
// check's EFetchFailed, so one path that fails leaves the others checked.
THttpGet BoardGetter(THttpClient& client);

// Refuses, as a usage error, a URL that is no board address (BoardUrlFault).
CLI::Validator BoardUrlOption();

// After a whole download: checks the board at url as verify does, in one
// summary line; the status says whether every path matched.
int VerifyAfterSend(
    TConsole& console, const TMemoryStream& image, const TSiteImage& site, const Text& url);
