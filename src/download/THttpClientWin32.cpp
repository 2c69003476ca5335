// The GET on Windows, on a plain Winsock connection: the board's answer is
// compared byte for byte, so it must come as it was sent (WinHTTP would
// rewrite the head, refuse a damaged status line and stop at the
// Content-Length).

#include "download/THttpClient.h"

#include "framework/Exception.h"

#include <algorithm>
#include <mutex>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

using TClock = std::chrono::steady_clock;

void StartWinsock()
{
    static std::once_flag done;
    std::call_once(done, [] {
        WSADATA data {};
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

struct TSocket {
    SOCKET Handle = INVALID_SOCKET;
    ~TSocket()
    {
        if (Handle != INVALID_SOCKET)
            closesocket(Handle);
    }
};

// "http://host:port" into host and port; the reasons are curl's words, so
// verify says the same on both systems.
void SplitUrl(const Text& url, Text& host, Text& port)
{
    Text rest = url.rfind("http://", 0) == 0 ? url.substr(7) : url;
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
}

// Until the socket is ready for what is asked; false when the deadline came first.
bool WaitFor(SOCKET handle, bool writing, TClock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now());
    if (left.count() <= 0)
        return false;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(handle, &ready);
    fd_set failed = ready;
    timeval wait { static_cast<long>(left.count() / 1'000'000),
        static_cast<long>(left.count() % 1'000'000) };
    // select, not WSAPoll: WSAPoll missed failed connects on older Windows.
    return select(0, writing ? nullptr : &ready, writing ? &ready : nullptr, &failed, &wait) > 0;
}

bool Connected(SOCKET handle)
{
    int error = 0;
    int size = sizeof error;
    getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
    return error == 0;
}

} // namespace

THttpClient::THttpClient(Text baseUrl, std::chrono::milliseconds connectTimeout,
    std::chrono::milliseconds transferTimeout)
    : FBaseUrl(std::move(baseUrl))
    , FConnectTimeout(connectTimeout)
    , FTransferTimeout(transferTimeout)
{
    while (!FBaseUrl.empty() && FBaseUrl.back() == '/')
        FBaseUrl.pop_back();
    StartWinsock();
}

THttpClient::~THttpClient() = default;

Text THttpClient::Get(const Text& path, size_t limit)
{
    const Text url = FBaseUrl + path;
    const auto fail = [&](const Text& reason) { return EHttpFetchError(url, reason); };
    Text host, port;
    SplitUrl(FBaseUrl, host, port);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        throw fail("Couldn't resolve host name");
    const auto connectBy = TClock::now() + FConnectTimeout;
    TSocket socket;
    bool connected = false;
    bool timedOut = false;
    for (const addrinfo* a = found; a && !connected; a = a->ai_next) {
        TSocket candidate;
        candidate.Handle = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (candidate.Handle == INVALID_SOCKET)
            continue;
        u_long nonBlocking = 1;
        ioctlsocket(candidate.Handle, static_cast<long>(FIONBIO), &nonBlocking);
        if (connect(candidate.Handle, a->ai_addr, static_cast<int>(a->ai_addrlen)) != 0
            && WSAGetLastError() != WSAEWOULDBLOCK)
            continue;
        if (!WaitFor(candidate.Handle, true, connectBy)) {
            timedOut = TClock::now() >= connectBy;
            continue;
        }
        if (!Connected(candidate.Handle))
            continue;
        std::swap(socket.Handle, candidate.Handle);
        connected = true;
    }
    freeaddrinfo(found);
    if (!connected)
        throw fail(timedOut ? "Timeout was reached" : "Couldn't connect to server");

    const auto doneBy = TClock::now() + FTransferTimeout;
    const Text request = "GET " + path + " HTTP/1.1\r\nHost: " + host + ":" + port
        + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    for (size_t sent = 0; sent < request.size();) {
        const int n = send(
            socket.Handle, request.data() + sent, static_cast<int>(request.size() - sent), 0);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            throw fail("Failed sending data to the peer");
        if (!WaitFor(socket.Handle, true, doneBy))
            throw fail("Timeout was reached");
    }
    // The board sends each response whole and closes: what came until then is its answer.
    Text response;
    char buffer[16384];
    // A server that sends without end costs no more than limit bytes.
    while (response.size() < limit) {
        const int wanted = static_cast<int>(std::min(sizeof buffer, limit - response.size()));
        const int n = recv(socket.Handle, buffer, wanted, 0);
        if (n > 0) {
            // Never more than wanted: reading stops at the limit.
            response.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0)
            return response;
        const int error = WSAGetLastError();
        if (error == WSAECONNRESET || error == WSAECONNABORTED)
            return response; // a board that resets after its answer has still answered
        if (error != WSAEWOULDBLOCK)
            throw fail("Failure when receiving data from the peer");
        if (!WaitFor(socket.Handle, false, doneBy))
            throw fail("Timeout was reached");
    }
    return response;
}
