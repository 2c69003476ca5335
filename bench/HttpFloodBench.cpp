// Floods the virtual board's web side with connections that send nothing,
// as a browser's spare connections or a careless client would, at the limit
// of places and far past it (the idle ones closed, oldest first, to make
// room), then with connections stuck in a long head,
// with a 1 s timeout. Prints the connections the
// server held at once, the time a GET took during the flood (behind idle
// connections it takes the place of one; behind heads that began, it waits
// in the backlog for places to free up), and the process's memory
// before, during and after.
#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "serve/BoardResponse.h"
#include "serve/THttpServer.h"
#include "support/Bytes.h"
#include "support/RawHttp.h"
#include "support/TFixtureTree.h"
#include "support/THttpThread.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Resident memory in KiB.
long RssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void Flood(const Text& image, size_t count, const Text& sent = {})
{
    const long before = RssKiB();
    THttpThread server(std::chrono::seconds(1), [&image](const Text& head) {
        return AnswerRequest(TFileDataReader(reinterpret_cast<const uint8_t*>(image.data()),
                                 static_cast<int64_t>(image.size())),
            head)
            .Response;
    });
    std::vector<int> idle;
    for (size_t i = 0; i < count; ++i) {
        idle.push_back(ConnectLocal(server.Port()));
        if (idle.back() >= 0 && !sent.empty())
            SendAll(idle.back(), sent);
    }
    size_t opened = 0;
    for (const int s : idle)
        opened += s >= 0 ? 1 : 0;

    const auto start = TClock::now();
    const Text got = Exchange(server.Port(), "GET /index.html HTTP/1.1\r\n\r\n");
    const double getMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    const long during = RssKiB();
    for (const int s : idle)
        ::close(s);

    const size_t held = server.PeakConnections();
    std::printf("flood of %zu connections %s (%zu opened), then a GET: %zu held at once, %zu "
                "waited in the backlog or were closed to make room\n",
        count, sent.empty() ? "sending nothing" : "stuck in a 7 KiB head", opened, held,
        opened + 1 - held);
    std::printf("  GET during the flood: %.1f ms, %s\n", getMs,
        got.rfind("HTTP/1.1 200 OK", 0) == 0 ? "200 OK" : "FAILED");
    std::printf(
        "  memory: %ld KiB before, %ld KiB during, %ld KiB after\n", before, during, RssKiB());
}

} // namespace

int main()
{
    TFixtureTree tree;
    tree.File("site/index.html", Text(2000, 'x'));
    tree.File("site/404.html", "<p>not here</p>");
    tree.File("site/img/logo.gif", Text(20000, 'g'));
    const TSiteImage site = BuildSite(tree.Path("site"));
    const Text image = Bytes(*site.Image.Data);

    Flood(image, THttpServer::MaxClients - 1);
    Flood(image, THttpServer::MaxClients);
    Flood(image, 4 * THttpServer::MaxClients);
    Flood(image, 4 * THttpServer::MaxClients, "GET / HTTP/1.1\r\nX: " + Text(7000, 'a'));
    return 0;
}
