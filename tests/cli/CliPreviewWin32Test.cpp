#include "CliFixture.h"
#include "cli/StopSignals.h"
#include "serve/HttpSockets.h"
#include "support/WaitUntil.h"

#include <future>
#include <winsock2.h>

namespace {

// A request on a connection of its own and all that comes back; "" when
// nothing listens.
Text Exchange(int port, const Text& request)
{
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = ::htons(static_cast<u_short>(port));
    to.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    Text got;
    if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0
        && ::send(s, request.data(), static_cast<int>(request.size()), 0)
            == static_cast<int>(request.size())) {
        char buffer[4096];
        for (int n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;)
            got.append(buffer, static_cast<size_t>(n));
    }
    ::closesocket(s);
    return got;
}

// A port free a moment ago: the preview must print its address before it
// can be read, and an in-process run gives its output only at the end.
int FreePort()
{
    int port = 0;
    CloseSocket(OpenListener("127.0.0.1", port));
    return port;
}

// The preview on Winsock: it serves the folder, sees a file change without
// inotify, and a stop request wakes its wait and ends it cleanly.
TEST(TavoPreviewWin32, ServesFollowsAChangeAndStops)
{
    TFixtureTree tree;
    WriteSite(tree);
    const int port = FreePort();
    auto run = std::async(std::launch::async, [&] {
        return RunTavoHere({ "preview", tree.Path("site"), "--http", std::to_string(port) });
    });
    const Text first = ExpectedHeader(6, "text/html") + "second";
    const Text request
        = "GET /ba.htm HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    const auto get = [&] { return Exchange(port, request); };
    ASSERT_TRUE(WaitUntil([&] { return get() == first; })) << get();

    tree.File("site/ba.htm", "changed!");
    EXPECT_TRUE(WaitUntil([&] { return get() == ExpectedHeader(8, "text/html") + "changed!"; }))
        << get();

    RequestStop();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const TRunResult done = run.get();
    EXPECT_EQ(done.Status, 0) << done.Err;
    const Text address = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(done.Out, address + "/__tavo/\n" + address + "/index.html\n");
}

} // namespace
