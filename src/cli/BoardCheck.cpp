#include "cli/BoardCheck.h"

#include "cli/Commands.h"
#include "load/BoardUrl.h"
#include "load/THttpClient.h"

#include <CLI/CLI.hpp>

#include <string>

THttpGet BoardGetter(THttpClient& client)
{
    return [&client](const Text& path, size_t limit) {
        try {
            return client.Get(path, limit);
        } catch (const EHttpFetchError& failure) {
            throw EFetchFailed(failure.Reason());
        }
    };
}

CLI::Validator BoardUrlOption()
{
    return CLI::Validator(
        [](std::string& input) -> std::string { return BoardUrlFault(input); }, "URL");
}

int VerifyAfterSend(
    TConsole& console, const TMemoryStream& image, const TSiteImage& site, const Text& url)
{
    THttpClient client(url);
    const THttpGet get = BoardGetter(client);
    const TVerifyResult result
        = site.Files.empty() ? VerifyImage(image, get) : VerifySite(site, get, &image);
    console.Line("verify " + url + ": " + result.Summary());
    return result.Mismatches() == 0 ? ExitSuccess : ExitFailure;
}
