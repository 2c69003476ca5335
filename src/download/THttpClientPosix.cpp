#include "download/THttpClient.h"

#include "framework/Exception.h"

#include <curl/curl.h>
#include <mutex>

namespace {

size_t Collect(char* data, size_t size, size_t count, void* response)
{
    static_cast<Text*>(response)->append(data, size * count);
    return size * count;
}

// The library's one-time set-up is not safe to race.
void InitialiseCurl()
{
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    InitialiseCurl();
    FCurl = curl_easy_init();
    if (!FCurl)
        throw Exception("Error: Cannot fetch " + FBaseUrl + ": no HTTP client");
}

THttpClient::~THttpClient()
{
    curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

Text THttpClient::Get(const Text& path)
{
    CURL* curl = static_cast<CURL*>(FCurl);
    const Text url = FBaseUrl + path;
    Text response;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADER, 1L); // the head goes to the body's callback, as received
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // A stored response damaged in its status line is still to be compared.
    curl_easy_setopt(curl, CURLOPT_HTTP09_ALLOWED, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(FTransferTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    const CURLcode result = curl_easy_perform(curl);
    // A Content-Length that promises more than comes is the board's answer too.
    if (result != CURLE_OK && result != CURLE_PARTIAL_FILE && result != CURLE_WEIRD_SERVER_REPLY)
        throw Exception("Error: Cannot fetch " + url + ": " + curl_easy_strerror(result));
    return response;
}
