/*
 * Gathers a request head until its blank line, then reads the request line and the Host field from
 * it. Feed collects bytes up to Limit and settles on one state; ParseRequestLine and HostField
 * work on the gathered text and keep nothing between calls. Lines may end in CRLF or a bare LF,
 * and a request line that does not fit the expected form is refused, not mended.
 */
#include "serve/TRequestHead.h"

#include <algorithm>
#include <string_view>

namespace {

// The characters HTTP allows in a method name.
bool TokenChar(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // The view ends before the literal's closing NUL, so a zero byte is not found and is refused.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// A target in absolute form ("http://host:port/path"), as proxies send it,
// names the resource by its path; HTTP/1.1 servers must take it. An
// authority without a path is the root.
std::string_view OriginForm(std::string_view target)
{
    for (const std::string_view scheme : { "http://", "https://" }) {
        if (target.size() < scheme.size()
            || !std::equal(scheme.begin(), scheme.end(), target.begin(),
                [](char s, char t) { return s == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); }))
            continue;
        const std::string_view rest = target.substr(scheme.size());
        const size_t slash = rest.find_first_of("/?");
        if (slash == 0)
            return {}; // no host
        if (slash == std::string_view::npos)
            return "/";
        return rest[slash] == '/' ? rest.substr(slash) : "/";
    }
    return target;
}

} // namespace

TRequestHead::TState TRequestHead::Feed(const void* data, size_t count)
{
    if (FState != TState::Incomplete)
        return FState;
    const size_t before = FBytes.size();
    // Cannot wrap: while the state is Incomplete, fewer than Limit bytes are held.
    const size_t room = Limit - before;
    FBytes.append(static_cast<const char*>(data), std::min(count, room));

    // Only the new bytes, and the three before them, can complete the end.
    const size_t from = before < 3 ? 0 : before - 3;
    const size_t crlf = FBytes.find("\r\n\r\n", from);
    const size_t lf = FBytes.find("\n\n", from);
    // npos is the largest size_t, so min picks whichever end was found, or the earlier of two;
    // adding 4 to npos would wrap round to 3.
    const size_t end
        = std::min(crlf == Text::npos ? crlf : crlf + 4, lf == Text::npos ? lf : lf + 2);
    // Tested before the length, so a head that ends exactly at Limit is complete.
    if (end != Text::npos) {
        FBytes.resize(end);
        FState = TState::Complete;
    } else if (FBytes.size() == Limit) {
        FState = TState::TooLong;
    }
    return FState;
}

bool ParseRequestLine(const Text& head, Text& method, Text& path)
{
    const size_t lineEnd = head.find('\n');
    if (lineEnd == Text::npos)
        return false;
    std::string_view line(head.data(), lineEnd);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    const size_t space1 = line.find(' ');
    if (space1 == std::string_view::npos || space1 == 0)
        return false;
    const size_t space2 = line.find(' ', space1 + 1);
    if (space2 == std::string_view::npos)
        return false;
    const std::string_view name = line.substr(0, space1);
    const std::string_view raw = line.substr(space1 + 1, space2 - space1 - 1);
    // "GET /a b HTTP/1.1" leaves "b HTTP/1.1" here, ten characters, which the length test below
    // refuses.
    const std::string_view version = line.substr(space2 + 1);

    if (!std::all_of(name.begin(), name.end(), TokenChar))
        return false;
    // The cast lets bytes from 0x80 up pass; as signed chars they would be negative and count as
    // control characters.
    for (const char c : raw)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    const std::string_view target = OriginForm(raw);
    if (target.empty() || target.front() != '/')
        return false;
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || !Digit(version[5])
        || version[6] != '.' || !Digit(version[7]))
        return false;

    method = Text(name);
    path = Text(target.substr(0, target.find('?')));
    return true;
}

std::optional<Text> HostField(const Text& head)
{
    std::optional<Text> host;
    size_t at = head.find('\n');
    while (at != Text::npos && at + 1 < head.size()) {
        const size_t end = head.find('\n', at + 1);
        std::string_view line(
            head.data() + at + 1, (end == Text::npos ? head.size() : end) - at - 1);
        at = end;
        const size_t colon = line.find(':');
        // A colon at index 4 also proves the line long enough for the comparison and for
        // substr(5).
        if (colon != 4 || !std::equal(line.begin(), line.begin() + 4, "host", [](char c, char h) {
                return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == h;
            }))
            continue;
        if (host)
            return std::nullopt;
        std::string_view value = line.substr(5);
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!value.empty() && blank(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && blank(value.back()))
            value.remove_suffix(1);
        // An empty field gives an empty Text, which is not the same as no field.
        host = Text(value);
    }
    return host;
}
