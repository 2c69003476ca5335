#include "support/THttpThread.h"

#include "serve/PollUntil.h"
#include "serve/THttpServer.h"

#include <algorithm>
#include <poll.h>
#include <stdexcept>
#include <vector>

namespace {

// Whole before the loop's thread starts.
std::unique_ptr<THttpServer> MakeServer(std::chrono::milliseconds timeout,
    std::function<Text(const Text&)> answer, std::function<bool(const Text&)> isStream)
{
    auto server = std::make_unique<THttpServer>(
        "127.0.0.1", 0, timeout, std::move(answer), [](const Text&) {});
    if (isStream)
        server->ServeStreams(std::move(isStream));
    return server;
}

} // namespace

THttpThread::THttpThread(std::chrono::milliseconds timeout, std::function<Text(const Text&)> answer,
    std::function<bool(const Text&)> isStream)
    : FServer(MakeServer(timeout, std::move(answer), std::move(isStream)))
    , FPort(FServer->Port())
    , FLoop([this](int stopHandle) { Loop(stopHandle); })
{
    if (!FLoop.Running())
        throw std::runtime_error("no loop thread");
}

THttpThread::~THttpThread() = default;

void THttpThread::Loop(int stopHandle)
{
    std::vector<TPollEntry> fds;
    for (;;) {
        fds.assign(1, { stopHandle, PollIn, 0 });
        FServer->AddPollFds(fds);
        if (!PollUntil(fds, FServer->NextDeadline()))
            continue;
        if (fds[0].revents)
            return;
        FServer->Service(std::span<const TPollEntry>(fds).subspan(1));
        FPeak = std::max<size_t>(FPeak, FServer->Connections());
        FBegun = FServer->HeadsBegun();
    }
}
