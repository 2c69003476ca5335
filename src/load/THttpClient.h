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

// Fetches pages from a board's web server, one GET per call on a connection
// of its own; raises EHttpFetchError. Not for two threads at once.
class THttpClient {
public:
    // baseUrl: "http://host:port" with or without a trailing "/".
    explicit THttpClient(Text baseUrl,
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5),
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(10));
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // The whole response as it came, up to the server's close or limit bytes:
    // bytes past Content-Length are part of what the board serves.
    Text Get(const Text& path, size_t limit);

private:
    Text FBaseUrl;
    std::chrono::milliseconds FConnectTimeout;
    std::chrono::milliseconds FTransferTimeout;
};
