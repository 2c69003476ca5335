#pragma once

#include "serve/THttpServer.h"
#include "serve/TSitePreview.h"
#include "support/TLoopThread.h"

#include <chrono>

// A folder's preview serving on a loop thread of its own, for the benches
// that load a board after each save.
struct TPreviewThread {
    TPreviewThread(const Text& root, const TBuildOptions& options)
        : Preview(root, nullptr, TSitePreview::DefaultGather, options)
        , Http("127.0.0.1", 0, std::chrono::seconds(5),
              [this](const Text& head) { return Preview.Answer(head); }, {})
        , Loop([this](int stop) { Preview.Run(stop, Http); })
    {
    }
    TSitePreview Preview;
    THttpServer Http;
    TLoopThread Loop;
};
