#include "load/BoardUrl.h"

#include "framework/OutputField.h"

#include <algorithm>

namespace {

constexpr std::string_view Scheme = "http://";

bool PlainHost(const Text& host)
{
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x7F && c != '@' && c != '?' && c != '#' && c != '\\';
    });
}

} // namespace

Text BoardUrlFault(const Text& url)
{
    const Text expected = "; give the board's address as http://HOST[:PORT]/";
    if (url.compare(0, Scheme.size(), Scheme) != 0)
        return "not an http:// address: " + Field(url) + expected;
    const Text rest = url.substr(Scheme.size());
    const Text authority = rest.substr(0, rest.find('/'));
    // "[::1]:8080": the port follows the closing bracket.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    const bool hasPort = colon != Text::npos && (bracket == Text::npos || colon > bracket);
    const Text host = authority.substr(0, hasPort ? colon : Text::npos);
    if (!PlainHost(host))
        return "no host name in " + Field(url) + expected;
    if (!hasPort)
        return {};
    const Text port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5
        || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })
        || std::stoi(port) < 1 || std::stoi(port) > 65535)
        return "the port " + Field(port) + " of " + Field(url) + " is not from 1 to 65535";
    return {};
}
