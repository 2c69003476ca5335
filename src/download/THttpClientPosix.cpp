#include "download/THttpClient.h"

#include "framework/Exception.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace {

struct TCollected {
    Text Response;
    size_t Limit = 0;
    bool Full = false; // the limit was reached: the rest was not read on purpose
};

size_t Collect(char* data, size_t size, size_t count, void* collected)
{
    auto& c = *static_cast<TCollected*>(collected);
    const size_t taken = std::min(size * count, c.Limit - c.Response.size());
    c.Response.append(data, taken);
    if (c.Response.size() < c.Limit)
        return size * count;
    c.Full = true;
    return 0; // anything short of what came ends the transfer
}

// curl keeps a header line of up to 100 KB and a head of a few hundred KB,
// and calls a longer one a lack of memory; the board stores no response that
// large (its image ends at 64 KB), so that is what the cause is.
Text Reason(CURLcode result)
{
    bool tooLarge = result == CURLE_OUT_OF_MEMORY;
#if LIBCURL_VERSION_NUM >= 0x080600
    tooLarge = tooLarge || result == CURLE_TOO_LARGE; // its own code since 8.6
#endif
    if (tooLarge)
        return "the response's head is larger than any the board stores";
    return curl_easy_strerror(result);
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

Text THttpClient::Get(const Text& path, size_t limit)
{
    CURL* curl = static_cast<CURL*>(FCurl);
    const Text url = FBaseUrl + path;
    TCollected collected;
    collected.Limit = limit;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADER, 1L); // the head goes to the body's callback, as received
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // A stored response damaged in its status line is still to be compared.
    curl_easy_setopt(curl, CURLOPT_HTTP09_ALLOWED, 1L);
    // What comes after the Content-Length is compared too.
    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(FTransferTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
    const CURLcode result = curl_easy_perform(curl);
    if (collected.Full)
        return collected.Response;
    // A Content-Length that promises more than comes is the board's answer too.
    if (result != CURLE_OK && result != CURLE_PARTIAL_FILE && result != CURLE_WEIRD_SERVER_REPLY)
        throw EHttpFetchError(url, Reason(result));
    return collected.Response;
}
