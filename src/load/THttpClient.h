#pragma once

#include "framework/Text.h"

#include <chrono>

#include "framework/Exception.h"

#include <cstddef>

// "Error: Cannot fetch URL: reason", and the reason alone.
class EHttpFetchError : public Exception {
public:
    EHttpFetchError(const Text& url, Text reason)
        : Exception("Error: Cannot fetch " + url + ": " + reason)
        , FReason(std::move(reason))
    {
    }
    const Text& Reason() const noexcept { return FReason; }

private:
    Text FReason;
};

// Fetches pages from a board's web server, one GET per call, on a
// connection of its own. Failures to connect or to transfer in time raise
// EHttpFetchError. Not for use from two threads at once.
class THttpClient {
public:
    // baseUrl: "http://host:port" with or without a trailing "/".
    explicit THttpClient(Text baseUrl,
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5),
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(10));
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // The response as it came: status line, header fields, empty line and
    // body, up to where the server closes the connection (the board sends
    // each response whole and closes, so bytes past its Content-Length are
    // part of what it serves), or up to limit bytes, where reading stops. A
    // response that ends before its Content-Length, or that is no HTTP at
    // all, comes back as far as it came, for the caller to compare. path
    // begins with "/" and is sent as it is.
    Text Get(const Text& path, size_t limit);

private:
    Text FBaseUrl;
    std::chrono::milliseconds FConnectTimeout;
    std::chrono::milliseconds FTransferTimeout;
};
