#pragma once

#include "framework/Text.h"

#include <chrono>

// Fetches pages from a board's web server, one GET per call, on a
// connection of its own. Failures to connect or to transfer in time raise
// "Error: Cannot fetch URL: reason". Not for use from two threads at once.
class THttpClient {
public:
    // baseUrl: "http://host:port" with or without a trailing "/".
    explicit THttpClient(Text baseUrl,
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5),
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(10));
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // The whole response as it came: status line, header fields, empty
    // line and body. A response that ends before its Content-Length, or that
    // is no HTTP at all, comes back as far as it came, for the caller to
    // compare. path begins with "/" and is sent as it is.
    Text Get(const Text& path);

private:
    Text FBaseUrl;
    std::chrono::milliseconds FConnectTimeout;
    std::chrono::milliseconds FTransferTimeout;
    void* FCurl = nullptr; // the libcurl handle; unused where the GET has no library
};
