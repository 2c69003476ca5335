// The GET on a plain connection, alike on every system: the board's answer
// is compared byte for byte, so it must come as it was sent (an HTTP library
// rewrites the head, refuses a damaged status line or stops at the
// Content-Length). The failures are named in curl's words, as users know them.

#include "load/THttpClient.h"

#include "load/HttpClientSocket.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using TClock = std::chrono::steady_clock;
using TResult = THttpClientSocket::TResult;

// The board stores no response this large (its image ends at 64 KB), so a
// head line that has not ended by then is not the board's.
constexpr size_t LongestHeadLine = size_t { 100 } * 1024;

bool StartsWithNoCase(const Text& text, size_t at, const Text& start)
{
    if (text.size() - at < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != start[i])
            return false;
    return true;
}

// "http://host:port" into host and port; false for a scheme other than http.
bool SplitUrl(const Text& url, Text& host, Text& port)
{
    Text rest = url;
    if (StartsWithNoCase(url, 0, "http://"))
        rest = url.substr(7);
    else if (url.find("://") != Text::npos)
        return false;
    rest = rest.substr(0, rest.find('/'));
    if (!rest.empty() && rest[0] == '[') { // [::1]:8080
        const auto close = rest.find(']');
        host = rest.substr(1, close == Text::npos ? Text::npos : close - 1);
        rest = close == Text::npos ? Text() : rest.substr(close + 1);
    } else {
        host = rest.substr(0, rest.find(':'));
        rest = rest.find(':') == Text::npos ? Text() : rest.substr(rest.find(':'));
    }
    port = rest.size() > 1 && rest[0] == ':' ? rest.substr(1) : Text("80");
    return true;
}

// The answer as it comes. The head counts line by line, as curl takes it, so
// a head line without end fails even past the limit; the body counts as it
// comes.
class TAnswer {
public:
    explicit TAnswer(size_t limit)
        : FLimit(limit)
    {
    }

    // False when a head line grows past LongestHeadLine.
    bool Take(const char* bytes, size_t size)
    {
        FBytes.append(bytes, size);
        while (FInHead) {
            const size_t end = FBytes.find('\n', FCounted);
            if (end == Text::npos)
                return FBytes.size() - FCounted <= LongestHeadLine;
            const Text line = FBytes.substr(FCounted, end - FCounted);
            if (StartsWithNoCase(line, 0, "content-length:"))
                FContentLength = std::strtoull(line.c_str() + 15, nullptr, 10);
            FInHead = line != "" && line != "\r";
            FCounted = end + 1;
            FBodyStart = FCounted;
        }
        FCounted = FBytes.size();
        return true;
    }

    bool Full() const { return FCounted >= FLimit; }
    // How much the next read may take: up to the limit, or to where an
    // unfinished head line is too long.
    size_t Room(size_t buffer) const
    {
        const size_t end = FInHead ? std::max(FLimit, FCounted + LongestHeadLine + 1) : FLimit;
        return std::min(buffer, end - FBytes.size());
    }
    // The head has ended and the body holds what its Content-Length promised.
    bool Complete() const
    {
        return !FInHead && FContentLength && FBytes.size() - FBodyStart >= *FContentLength;
    }
    Text Response() const { return FBytes.substr(0, FLimit); }

private:
    size_t FLimit;
    Text FBytes;
    size_t FCounted = 0; // the whole head lines and the body
    bool FInHead = true;
    size_t FBodyStart = 0;
    std::optional<unsigned long long> FContentLength;
};

} // namespace

THttpClient::THttpClient(Text baseUrl, std::chrono::milliseconds connectTimeout,
    std::chrono::milliseconds transferTimeout)
    : FBaseUrl(std::move(baseUrl))
    , FConnectTimeout(connectTimeout)
    , FTransferTimeout(transferTimeout)
{
    while (!FBaseUrl.empty() && FBaseUrl.back() == '/')
        FBaseUrl.pop_back();
}

Text THttpClient::Get(const Text& path, size_t limit)
{
    const Text url = FBaseUrl + path;
    const auto fail = [&](const Text& reason) { return EHttpFetchError(url, reason); };
    Text host, port;
    if (!SplitUrl(FBaseUrl, host, port))
        throw fail("Unsupported protocol");
    THttpClientSocket socket;
    const Text refused = socket.Connect(host, port, TClock::now() + FConnectTimeout);
    if (!refused.empty())
        throw fail(refused);

    const auto doneBy = TClock::now() + FTransferTimeout;
    const Text hostField = host.find(':') == Text::npos ? host : "[" + host + "]";
    const Text request = "GET " + path + " HTTP/1.1\r\nHost: " + hostField + ":" + port
        + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    for (size_t sent = 0; sent < request.size();) {
        size_t done = 0;
        const TResult result = socket.Send(request.data() + sent, request.size() - sent, done);
        sent += done;
        if (result == TResult::Failed)
            throw fail("Failed sending data to the peer");
        if (result == TResult::Again && !socket.Wait(true, doneBy))
            throw fail("Timeout was reached");
    }
    // The board sends each response whole and closes: what came until then
    // is its answer. A server that sends without end costs no more than limit bytes.
    TAnswer answer(limit);
    char buffer[16384];
    while (!answer.Full()) {
        size_t done = 0;
        const TResult result = socket.Receive(buffer, answer.Room(sizeof buffer), done);
        if (result == TResult::Done && !answer.Take(buffer, done))
            throw fail("the response's head is larger than any the board stores");
        // A board that resets after its whole answer has still answered.
        if (result == TResult::Closed || (result == TResult::Reset && answer.Complete()))
            break;
        if (result == TResult::Reset || result == TResult::Failed)
            throw fail("Failure when receiving data from the peer");
        if (result == TResult::Again && !socket.Wait(false, doneBy))
            throw fail("Timeout was reached");
    }
    return answer.Response();
}
