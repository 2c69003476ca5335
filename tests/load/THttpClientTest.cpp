#include "load/THttpClient.h"

#include "support/RawHttp.h"
#include "support/TScriptedWeb.h"

#include <gtest/gtest.h>

namespace {

const Text Ok = "HTTP/1.1 200 OK\r\n\r\n";

// Reading stops at the limit however much the server offers, and what comes
// after a Content-Length is part of the answer.
TEST(THttpClient, ReadsUpToTheLimitAndPastTheContentLength)
{
    struct TCase {
        const char* Name;
        TScriptedWeb::TScript Script;
        size_t Limit;
        Text Expected;
    };
    const TCase cases[] = {
        { "endless body", [](const Text&, int s) { SendEndlessly(s, Ok, 'x'); }, 100,
            Ok + Text(100 - Ok.size(), 'x') },
        { "endless head", [](const Text&, int s) { SendEndlessly(s, "HTTP/1.1 200 OK\r\n", 'h'); },
            0, "" },
        { "ten bytes past the Content-Length",
            [](const Text&, int s) {
                SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi0123456789");
            },
            1000, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi0123456789" },
        { "the limit within the head",
            [](const Text&, int s) {
                SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
            },
            20, "HTTP/1.1 200 OK\r\nCon" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedWeb web(c.Script);
        THttpClient client(web.Url());
        EXPECT_EQ(client.Get("/index.html", c.Limit), c.Expected);
    }
}

// Each failure names its own cause, not a lack of memory.
TEST(THttpClient, NamesWhyAPathCouldNotBeFetched)
{
    struct TCase {
        const char* Name;
        TScriptedWeb::TScript Script;
        Text Reason;
    };
    const TCase cases[] = {
        { "reset mid-body",
            [](const Text&, int s) {
                SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
                ResetConnection(s);
            },
            "Failure when receiving data from the peer" },
        { "a header line of 10 MB",
            [](const Text&, int s) {
                SendAll(s, "HTTP/1.1 200 OK\r\nX-Long: " + Text(10 << 20, 'a') + "\r\n\r\n");
            },
            "the response's head is larger than any the board stores" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedWeb web(c.Script);
        THttpClient client(web.Url());
        try {
            client.Get("/index.html", 1 << 20);
            ADD_FAILURE() << "fetched";
        } catch (const EHttpFetchError& e) {
            EXPECT_EQ(e.Reason(), c.Reason);
            EXPECT_EQ(e.Message(), "Error: Cannot fetch " + web.Url() + "/index.html: " + c.Reason);
        }
    }
}

} // namespace
