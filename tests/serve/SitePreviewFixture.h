#pragma once

#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TSitePreview.h"
#include "support/RawHttp.h"
#include "support/TFixtureTree.h"
#include "support/TLoopThread.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

// A preview of Tree's "site" folder, served on a thread of its own as
// "tavo preview" serves it; edits happen in the test's thread.
class SitePreview : public testing::Test {
protected:
    // onImage, when given, gets the images a board would get.
    void Start(const TBuildOptions& options = {},
        std::function<void(const Text& image)> onImage = {})
    {
        Preview = std::make_unique<TSitePreview>(Tree.Path("site"), &Log, 50ms, options);
        if (onImage)
            Preview->OnImage(std::move(onImage));
        Http = std::make_unique<THttpServer>(
            "127.0.0.1", 0, 5s, [this](const Text& head) { return Preview->Answer(head); },
            [this](const Text& line) {
                std::lock_guard lock(Mutex);
                HttpLines.push_back(line);
            });
        Loop.emplace([this](int stopHandle) { Preview->Run(stopHandle, *Http); });
        ASSERT_TRUE(Loop->Running());
    }

    // The whole response the preview sends for path.
    Text Response(const Text& path)
    {
        return Exchange(
            Http->Port(), "GET " + path + " HTTP/1.1\r\n" + LocalHost(Http->Port()) + "\r\n");
    }
    // Its body.
    Text Get(const Text& path)
    {
        const Text got = Response(path);
        return got.substr(std::min(got.size(), got.find("\r\n\r\n") + 4));
    }

    bool Logged(const Text& line)
    {
        std::lock_guard lock(Mutex);
        return std::find(Builds.begin(), Builds.end(), line) != Builds.end();
    }
    // The server's own log lines so far.
    std::vector<Text> HttpLog()
    {
        std::lock_guard lock(Mutex);
        return HttpLines;
    }
    Text LastBuild()
    {
        std::lock_guard lock(Mutex);
        return Builds.empty() ? Text() : Builds.back();
    }

    TFixtureTree Tree;
    std::mutex Mutex;
    std::vector<Text> Builds; // the build log lines
    std::vector<Text> HttpLines;
    TBoardLog Log { [this](const Text& line) {
        if (line.rfind("site: ", 0) == 0) {
            std::lock_guard lock(Mutex);
            Builds.push_back(line);
        }
        return true;
    } };
    std::unique_ptr<TSitePreview> Preview;
    std::unique_ptr<THttpServer> Http;
    std::optional<TLoopThread> Loop; // last: it stops before the rest goes
};
