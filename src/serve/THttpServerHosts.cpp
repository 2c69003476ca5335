// Which hosts a server that requires its own answers for.
#include "serve/THttpServer.h"

#include "framework/OutputField.h"
#include "serve/BoardResponse.h"

#include <algorithm>

namespace {

Text Lower(Text text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// An IPv4 address in dotted form: no name that could be re-pointed.
bool DottedQuad(const Text& name)
{
    size_t parts = 0;
    size_t at = 0;
    while (at <= name.size()) {
        const size_t end = std::min(name.find('.', at), name.size());
        const Text part = name.substr(at, end - at);
        if (part.empty() || part.size() > 3
            || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })
            || std::stoi(part) > 255)
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

} // namespace

bool THttpServer::OwnHost(const Text& host) const
{
    const Text lower = Lower(host);
    const size_t colon = lower.rfind(':');
    // Browsers leave out the scheme's own port.
    const Text port = colon == Text::npos ? Text("80") : lower.substr(colon + 1);
    const Text name = lower.substr(0, colon);
    if (port != std::to_string(FPort))
        return false;
    // Listening on every address, the server is reached by any of the
    // machine's: an address given as such is safe, a name is not.
    return name == Lower(FAddress) || name == "localhost" || name == "127.0.0.1"
        || (FAddress == "0.0.0.0" && DottedQuad(name));
}

std::optional<Text> THttpServer::WrongHost(const Text& head) const
{
    if (!FOwnHostOnly)
        return std::nullopt;
    const std::optional<Text> host = HostField(head);
    if (!host) {
        FLog("http: 400, request without one Host field");
        return BadRequestResponse();
    }
    if (!OwnHost(*host)) {
        FLog("http: 421, Host " + Field(*host) + " is not this server's address");
        return MisdirectedResponse();
    }
    return std::nullopt;
}
