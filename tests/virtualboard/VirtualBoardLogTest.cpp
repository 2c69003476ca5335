#include "protocol/QvProtocol.h"
#include "serve/TBoardLog.h"
#include "serve/TLogWriter.h"
#include "support/Bytes.h"
#include "support/RawHttp.h"
#include "support/RawProbe.h"
#include "support/TBoardThread.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A log on a pipe that nobody reads, as stderr is for "tavo board 2>log |"
// left alone: the board goes on answering both sides, and every line it
// made either went out whole or was counted as dropped.
TEST(VirtualBoardLog, ALogNobodyReadsHoldsUpNeitherSide)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // Two pages: poll() calls a pipe full once its last page is taken.
    ASSERT_GT(::fcntl(ends[1], F_SETPIPE_SZ, 8192), 0);
    TBoardThread board({ .Size = 1024, .HttpPort = 0, .Timeout = 20 }, TLogWriter(ends[1]));
    TBoardLog& log = board.Rig().Log();
    const int device = ::open(board.Device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(device, 0);

    constexpr int Requests = 2000;
    constexpr int ProbeEvery = 100;
    int answered = 0;
    int probed = 0;
    for (int i = 0; i < Requests; ++i) {
        // Each path its own, so that no line repeats the one before.
        const Text got
            = Exchange(board.HttpPort(), "GET /p" + std::to_string(i) + " HTTP/1.1\r\n\r\n");
        answered += got.rfind("HTTP/1.1 404 ", 0) == 0;
        if (i % ProbeEvery == 0)
            probed += RawProbe(device) == Text("\x23\x04", 2);
    }
    EXPECT_EQ(answered, Requests);
    EXPECT_EQ(probed, Requests / ProbeEvery);
    ::close(device);
    board.Stop();

    // Behind the board's two opening lines (what it is, what its EEPROM holds).
    const uint64_t made = 2 + Requests + Requests / ProbeEvery;
    EXPECT_GT(log.Dropped(), made / 2);
    const int reader = ::dup(ends[0]);
    ::fcntl(reader, F_SETFL, O_NONBLOCK);
    const Text before = ReadAll(reader);
    EXPECT_EQ(static_cast<uint64_t>(std::count(before.begin(), before.end(), '\n')), log.Written());
    EXPECT_EQ(log.Written() + log.Dropped(), made);
    EXPECT_EQ(before.back(), '\n') << "no half line";

    // Once the pipe takes lines again, the count comes first.
    log.Add("http: next");
    EXPECT_EQ(ReadAll(reader),
        "log: " + std::to_string(log.Dropped()) + " log lines dropped\nhttp: next\n");
    ::close(reader);
    ::close(ends[0]);
    ::close(ends[1]);
}

// 2 MiB of probes on the line make a handful of lines, whose counts add up.
TEST(VirtualBoardLog, AFloodOfProbesIsCountedNotLogged)
{
    std::mutex lock;
    std::vector<Text> lines;
    const TBoardLog::TOutput output = [&](const Text& text) {
        const std::lock_guard guard(lock);
        lines.push_back(text);
        return true;
    };
    const auto probesLogged = [&] {
        const std::lock_guard guard(lock);
        uint64_t count = 0;
        for (const Text& text : lines) {
            unsigned long long repeats = 0;
            if (text == "line: probe answered 23 04")
                ++count;
            else if (std::sscanf(text.c_str(), "log: last line repeated %llu time", &repeats) == 1)
                count += repeats;
        }
        return count;
    };
    TBoardThread board({ .Size = 1024 }, output);
    const int device = ::open(board.Device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(device, 0);

    constexpr size_t Probes = 2 << 20;
    const Text chunk(64 << 10, static_cast<char>(QvProtocol::Probe));
    for (size_t sent = 0; sent < Probes;) {
        const ssize_t n = ::write(device, chunk.data(), std::min(chunk.size(), Probes - sent));
        ASSERT_GT(n, 0);
        sent += static_cast<size_t>(n);
        // The answers nobody reads are dropped by the board; keep the line clear anyway.
        ::tcflush(device, TCIFLUSH);
    }
    WaitUntil([&] { return probesLogged() >= Probes; }, 120s);
    EXPECT_EQ(probesLogged(), Probes);
    board.Stop();
    ::close(device);
    const std::lock_guard guard(lock);
    EXPECT_LT(lines.size(), 1000u);
}

} // namespace
