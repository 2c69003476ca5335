// The preview's speeds. Save to served: the time from an editor's save of
// index.html to the first GET that returns the new bytes (median and worst
// of 20 saves, on a site of about 40 KiB), and with --web for a
// one-character edit of a 17 KB script, and with --web --minify for one of
// a hand-written one. A GET during a long --web build:
// how long requests wait while the build runs beside them. Serving: requests per
// second for a 2 KB page, a new connection for each, 16 clients at once,
// with the preview's log written to /dev/null as a terminal would take it,
// and without a log; against nginx with one worker in the same run when
// nginx is installed.
#include "SiteFiles.h"

#include "framework/EventDispatch.h"
#include "framework/Exception.h"
#include "image/GzipBody.h"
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
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iterator>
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

// A preview of tree's "site" on a thread, logging to /dev/null or nowhere;
// counts the good builds it logs.
struct TPreviewThread {
    TPreviewThread(const Text& root, bool logged, const TBuildOptions& options = {})
        : Null(::open("/dev/null", O_WRONLY | O_CLOEXEC))
        , Log(logged ? TBoardLog::TOutput([this](const Text& line) {
            if (line.rfind("site: built ", 0) == 0)
                ++Built;
            return Writer(line);
        })
                     : TBoardLog::TOutput())
        , Preview(root, &Log, TSitePreview::DefaultGather, options)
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
    TLogWriter Writer { Null };
    std::atomic<int> Built { 0 };
    TBoardLog Log;
    TSitePreview Preview;
    THttpServer Http;
    TLoopThread Loop;
};

Text Get(int port, const Text& path)
{
    return Exchange(port, "GET " + path + " HTTP/1.1\r\n" + LocalHost(port) + "\r\n");
}

// Text that compresses about as a script does: words in no order.
Text Script(size_t size, uint32_t seed)
{
    const char* const words[] = { "function ", "var ", "let ", "return ", "this.", "value", "index",
        "=", " + ", "(", ")", "{\n", "}\n", ";\n", "if ", "else ", "42", "'text'", "document",
        ".length", "[i]", "for ", "while ", "null" };
    Text text;
    while (text.size() < size) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % std::size(words)];
    }
    text.resize(size);
    return text;
}

// A script of 64 lines of such words, repeated in no order: it compresses
// well, and zopfli still takes its time over it.
Text LongScript(size_t size, uint32_t seed)
{
    std::vector<Text> lines;
    for (int i = 0; i < 64; ++i) {
        seed = seed * 1103515245 + 12345;
        lines.push_back(Script(40, seed) + "\n");
    }
    Text text;
    while (text.size() < size) {
        seed = seed * 1103515245 + 12345;
        text += lines[(seed >> 16) % lines.size()];
    }
    text.resize(size);
    return text;
}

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
        while (Body(Get(port, "/index.html")) != content)
            std::this_thread::sleep_for(1ms);
        times.push_back(Ms(TClock::now() - start));
        std::this_thread::sleep_for(150ms); // each save a burst of its own
    }
    std::sort(times.begin(), times.end());
    std::printf("save to new bytes served, 20 saves: median %.1f ms, worst %.1f ms (target: "
                "median <= 60 ms)\n",
        (times[9] + times[10]) / 2, times.back());
}

// A one-character edit of a 17 KB script, 20 times: how long until the
// preview serves what shows the edit (served takes the edited script and the
// whole response, and says whether that is it).
void SaveScriptToServed(TFixtureTree& tree, const char* title, const TBuildOptions& options,
    Text script, size_t at, const std::function<bool(const Text&, const Text&)>& served)
{
    tree.File("site/main.js", script);
    TPreviewThread preview(tree.Path("site"), true, options);
    const int port = preview.Http.Port();
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        script[at] = static_cast<char>('b' + i);
        const auto start = TClock::now();
        tree.File("site/main.js", script);
        for (;;) {
            const Text response = Get(port, "/main.js");
            bool shown = false;
            EscapedError([&] { shown = served(script, response); });
            if (shown)
                break;
            std::this_thread::sleep_for(1ms);
        }
        times.push_back(Ms(TClock::now() - start));
        std::this_thread::sleep_for(400ms); // the smallest bodies made before the next save
    }
    tree.Remove("site/main.js");
    std::sort(times.begin(), times.end());
    std::printf("%s, one-character edit of a 17 KB script to new bytes served, 20 saves: "
                "median %.1f ms, worst %.1f ms (target: median <= 60 ms)\n",
        title, (times[9] + times[10]) / 2, times.back());
}

// --web: served once its body is the new one (the quick one first; the
// smallest follows).
void SaveToServedWeb(TFixtureTree& tree)
{
    TBuildOptions web;
    web.Web = true;
    const Text script = Script(17000, 7);
    SaveScriptToServed(tree, "--web", web, script, script.size() / 2,
        [](const Text& edited, const Text& response) {
            return Gunzip(Body(response), edited.size()) == edited;
        });
}

// --web --minify, a hand-written script: served once the body the board
// sends (minified, gzipped or not) holds the edit. The minifier runs on the
// changed script only.
void SaveToServedMinify(TFixtureTree& tree)
{
    TBuildOptions minify;
    minify.Web = true;
    minify.Minify = true;
    const Text script = SourceJs(17000, "edit-a");
    const size_t at = script.find("edit-a") + 5;
    SaveScriptToServed(
        tree, "--web --minify", minify, script, at, [at](const Text& edited, const Text& response) {
            Text body = Body(response);
            if (response.find("Content-Encoding: gzip") != Text::npos)
                body = Gunzip(body, edited.size());
            return body.find("edit-" + Text(1, edited[at])) != Text::npos;
        });
}

// --web: scripts that zopfli takes seconds over dropped into a site of
// their own; GETs of another page every 20 ms until the build's smallest bodies are in.
void GetDuringALongBuild(TFixtureTree& tree)
{
    constexpr int Scripts = 6;
    TBuildOptions web;
    web.Web = true;
    tree.File("long/index.html", "<p>index</p>");
    TPreviewThread preview(tree.Path("long"), true, web);
    const int port = preview.Http.Port();
    const int built = preview.Built;
    const auto start = TClock::now();
    for (int i = 0; i < Scripts; ++i) {
        const Text name = "big" + std::to_string(i) + ".js";
        ::rename(tree.File(name, LongScript(150000, static_cast<uint32_t>(i + 1))).c_str(),
            tree.Path("long/" + name).c_str());
    }
    std::vector<double> times;
    while (preview.Built == built && TClock::now() - start < 120s) {
        const auto asked = TClock::now();
        if (Get(port, "/index.html").rfind("HTTP/1.1 200", 0) != 0)
            std::printf("  a GET failed\n");
        times.push_back(Ms(TClock::now() - asked));
        std::this_thread::sleep_for(20ms);
    }
    const double build = Ms(TClock::now() - start);
    for (int i = 0; i < Scripts; ++i)
        tree.Remove("long/big" + std::to_string(i) + ".js");
    std::sort(times.begin(), times.end());
    std::printf("--web build of %d x 150 KB scripts: %.0f ms; %zu GETs meanwhile: median %.2f ms, "
                "worst %.2f ms (target: <= 10 ms)\n",
        Scripts, build, times.size(), times[times.size() / 2], times.back());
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
                const Text got
                    = Exchange(port, "GET /index.html HTTP/1.0\r\n" + LocalHost(port) + "\r\n");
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
    SaveToServedWeb(tree);
    SaveToServedMinify(tree);
    GetDuringALongBuild(tree);
    Serving(tree);
    return 0;
}
