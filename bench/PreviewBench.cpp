// The preview's two speeds. Save to served: the time from an editor's save
// of index.html to the first GET that returns the new bytes (median and
// worst of 20 saves, on a site of about 40 KiB). Serving: requests per
// second for a 2 KB page, a new connection for each, 16 clients at once,
// with the preview's log written to /dev/null as a terminal would take it,
// and without a log; against nginx with one worker in the same run when
// nginx is installed.
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TLogWriter.h"
#include "serve/TSitePreview.h"
#include "support/RawHttp.h"
#include "support/TFixtureTree.h"
#include "support/TLoopThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(TClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A preview of tree's "site" on a thread, logging to /dev/null or nowhere.
struct TPreviewThread {
    TPreviewThread(const Text& root, bool logged)
        : Null(::open("/dev/null", O_WRONLY | O_CLOEXEC))
        , Log(logged ? TBoardLog::TOutput(TLogWriter(Null)) : TBoardLog::TOutput())
        , Preview(root, &Log)
        , Http(
              "127.0.0.1", 0, 5s, [this](const Text& head) { return Preview.Answer(head); },
              [this](const Text& line) { Log.Add(line); })
        , Loop([this](int stop) { Preview.Run(stop, Http); })
    {
    }
    ~TPreviewThread()
    {
        Loop.Stop();
        ::close(Null);
    }
    int Null;
    TBoardLog Log;
    TSitePreview Preview;
    THttpServer Http;
    TLoopThread Loop;
};

Text Body(const Text& response)
{
    const size_t end = response.find("\r\n\r\n");
    return end == Text::npos ? Text() : response.substr(end + 4);
}

void SaveToServed(TFixtureTree& tree)
{
    TPreviewThread preview(tree.Path("site"), true);
    const int port = preview.Http.Port();
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        const Text content = "<p>save " + std::to_string(i) + "</p>" + Text(1500, 'x');
        const auto start = TClock::now();
        tree.File("site/index.html", content);
        while (Body(Exchange(port, "GET /index.html HTTP/1.1\r\n\r\n")) != content)
            std::this_thread::sleep_for(1ms);
        times.push_back(Ms(TClock::now() - start));
        std::this_thread::sleep_for(150ms); // each save a burst of its own
    }
    std::sort(times.begin(), times.end());
    std::printf("save to new bytes served, 20 saves: median %.1f ms, worst %.1f ms (target: "
                "median <= 60 ms)\n",
        (times[9] + times[10]) / 2, times.back());
}

// Requests per second: 16 clients, each a new connection per request.
double Flood(int port, int requests)
{
    std::atomic<int> left { requests };
    std::atomic<int> failed { 0 };
    const auto start = TClock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c)
        clients.emplace_back([&] {
            while (left.fetch_sub(1) > 0) {
                const Text got = Exchange(port, "GET /index.html HTTP/1.0\r\n\r\n");
                if (got.rfind("HTTP/1.1 200", 0) != 0 && failed++ == 0)
                    std::printf("  first failed answer: \"%s\"\n", got.substr(0, 40).c_str());
            }
        });
    for (std::thread& client : clients)
        client.join();
    const double seconds = Ms(TClock::now() - start) / 1000;
    if (failed > 0)
        std::printf("  (%d requests failed)\n", failed.load());
    return requests / seconds;
}

// nginx with one worker serving root on a free port, or no process.
struct TNginx {
    explicit TNginx(TFixtureTree& tree)
    {
        Port = ConnectLocalFreePort();
        const Text conf = tree.File("nginx/nginx.conf",
            "worker_processes 1;\nmaster_process off;\ndaemon off;\npid " + tree.Path("nginx/pid")
                + ";\nerror_log " + tree.Path("nginx/error.log") + ";\n"
                + "events { worker_connections 1024; }\n"
                  "http { access_log "
                + tree.Path("nginx/access.log") + "; server { listen 127.0.0.1:"
                + std::to_string(Port) + "; root " + tree.Path("site") + "; } }\n");
        std::vector<Text> argv = { "nginx", "-p", tree.Path("nginx"), "-c", conf };
        std::vector<char*> args;
        for (Text& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        if (::posix_spawnp(&Pid, "nginx", nullptr, nullptr, args.data(), environ) != 0) {
            Pid = -1;
            return;
        }
        for (int i = 0; i < 200; ++i) {
            const int s = ConnectLocal(Port);
            if (s >= 0) {
                ::close(s);
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
        Stop();
    }
    ~TNginx() { Stop(); }
    void Stop()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGTERM);
            ::waitpid(Pid, nullptr, 0);
        }
        Pid = -1;
    }
    // A port free now: one the system gives to a listener that then closes.
    static int ConnectLocalFreePort()
    {
        THttpServer probe("127.0.0.1", 0, 1s, [](const Text&) { return Text(); }, {});
        return probe.Port();
    }
    pid_t Pid = -1;
    int Port = 0;
};

void Serving(TFixtureTree& tree)
{
    const int requests = 10000;
    double own = 0, quiet = 0, nginx = 0;
    bool nginxRan = false;
    // Alternated and the best of each taken: the machine is shared.
    for (int round = 0; round < 3; ++round) {
        {
            TPreviewThread preview(tree.Path("site"), true);
            own = std::max(own, Flood(preview.Http.Port(), requests));
        }
        {
            TPreviewThread preview(tree.Path("site"), false);
            quiet = std::max(quiet, Flood(preview.Http.Port(), requests));
        }
        TNginx server(tree);
        if (server.Pid > 0) {
            nginxRan = true;
            nginx = std::max(nginx, Flood(server.Port, requests));
        }
    }
    std::printf("requests per second, 2 KB page, new connection each, 16 at once (best of 3 x "
                "%d):\n  preview, logging to /dev/null: %.0f/s\n  preview, no log: %.0f/s\n",
        requests, own, quiet);
    std::printf("  a request's log line costs %.1f us of a request's %.1f us\n",
        1e6 / own - 1e6 / quiet, 1e6 / quiet);
    if (nginxRan)
        std::printf("  nginx, one worker: %.0f/s (preview %.2fx)\n", nginx, own / nginx);
    else
        std::printf("  nginx: not run (not installed or did not start)\n");
}

} // namespace

int main()
{
    std::signal(SIGPIPE, SIG_IGN);
    TFixtureTree tree;
    tree.File("site/index.html", Text(2000, 'x'));
    for (int i = 0; i < 12; ++i)
        tree.File("site/page" + std::to_string(i) + ".htm", Text(3000, static_cast<char>('a' + i)));
    SaveToServed(tree);
    tree.File("site/index.html", Text(2000, 'x'));
    Serving(tree);
    return 0;
}
