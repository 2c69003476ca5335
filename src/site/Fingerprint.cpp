#include "site/Fingerprint.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool HexHash(std::string_view part)
{
    const auto hex = [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); };
    return part.size() >= 8 && part.size() <= 64 && std::all_of(part.begin(), part.end(), hex)
        && std::any_of(part.begin(), part.end(), IsDigit)
        && !std::all_of(part.begin(), part.end(), IsDigit);
}

// Vite and Rollup: eight characters of base64url; one with '-' or '_' in it
// is missed, which only costs a browser a fetch.
bool ShortHash(std::string_view part)
{
    const auto alnum = [](char c) { return IsDigit(c) || IsLower(c) || IsUpper(c); };
    return part.size() == 8 && std::all_of(part.begin(), part.end(), alnum)
        && std::any_of(part.begin(), part.end(), IsDigit)
        && std::any_of(part.begin(), part.end(), IsLower)
        && std::any_of(part.begin(), part.end(), IsUpper);
}

} // namespace

bool Fingerprinted(const Text& webName)
{
    std::string_view name(webName);
    name.remove_prefix(std::min(name.size(), name.rfind('/') + 1));
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view stem = name.substr(0, dot);
    const size_t cut = stem.find_last_of("-.");
    if (cut == std::string_view::npos || cut == 0)
        return false;
    const std::string_view part = stem.substr(cut + 1);
    return HexHash(part) || ShortHash(part);
}
