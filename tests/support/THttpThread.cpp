#include "support/THttpThread.h"

#include "board/PollUntil.h"
#include "board/THttpServer.h"

#include <algorithm>
#include <poll.h>
#include <unistd.h>
#include <vector>

THttpThread::THttpThread(std::chrono::milliseconds timeout, std::function<Text(const Text&)> answer)
    : FServer(std::make_unique<THttpServer>(
        "127.0.0.1", 0, timeout, std::move(answer), [](const Text&) {}))
    , FPort(FServer->Port())
{
    if (::pipe(FStop) != 0)
        throw std::runtime_error("pipe");
    FThread = std::thread([this] { Loop(); });
}

THttpThread::~THttpThread()
{
    ::close(FStop[1]);
    FThread.join();
    ::close(FStop[0]);
}

void THttpThread::Loop()
{
    std::vector<pollfd> fds;
    for (;;) {
        fds.assign(1, { FStop[0], POLLIN, 0 });
        FServer->AddPollFds(fds);
        if (!PollUntil(fds, FServer->NextDeadline()))
            continue;
        if (fds[0].revents)
            return;
        FServer->Service(std::span<const pollfd>(fds).subspan(1));
        FPeak = std::max<size_t>(FPeak, FServer->Connections());
    }
}
