// Times "Send Data" of a 30,000-byte image into a 32 KB EEPROM (size byte
// 0x80, 1,024 pages) over a pseudo-terminal to a board that answers the probe
// and takes every byte, with pauses that really sleep. Prints the overhead per
// page beyond the prescribed 100 ms + 20 ms a page, split into the sleeps'
// own overshoot and the port and loop cost.
#include "TQuietHost.h"
#include "framework/Sleep.h"
#include "framework/TMemoryStream.h"
#include "protocol/SendData.h"
#include "protocol/TDownloadHost.h"
#include "serial/TComm.h"
#include "serial/TSerialPort.h"
#include "support/TFakeBoard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A window whose pauses are real, timing them.
class TBenchHost : public TQuietHost {
public:
    void ShowError(const Text& text, const Text&) override
    {
        std::fprintf(stderr, "error box: %s\n", text.c_str());
        Failed = true;
    }
    void ShowInformation(const Text& text) override
    {
        std::printf("information box: %s\n", text.c_str());
    }
    void Sleep(int milliseconds) override
    {
        const auto start = TClock::now();
        SleepMilliseconds(milliseconds);
        const auto slept = TClock::now() - start;
        Slept += slept;
        Prescribed += milliseconds;
        Overshoots.push_back(Ms(slept) - milliseconds);
    }

    // Median and 99th percentile of how much longer the sleeps took than asked.
    Text OvershootSpread()
    {
        std::sort(Overshoots.begin(), Overshoots.end());
        char text[80];
        std::snprintf(text, sizeof text, "median %.3f ms, 99%% %.3f ms",
            Overshoots[Overshoots.size() / 2], Overshoots[Overshoots.size() * 99 / 100]);
        return text;
    }

    TClock::duration Slept {};
    int Prescribed = 0;
    std::vector<double> Overshoots;
    bool Failed = false;
};

struct TWriteTimes {
    TClock::duration Total {};
    TClock::duration Longest {};
    int Calls = 0;
    int Slow = 0; // over 0.1 ms: the port slept waiting for its queue to drain
};

// Times the port's writes, one-byte ones apart from pages, to tell the
// port's cost from the loop's.
class TTimedPort : public TSerialPort {
public:
    explicit TTimedPort(TSerialPort& port)
        : FPort(port)
    {
    }
    void SetDeviceName(const Text& name) override { FPort.SetDeviceName(name); }
    const Text& DeviceName() const override { return FPort.DeviceName(); }
    void Open() override { FPort.Open(); }
    void Close() noexcept override { FPort.Close(); }
    bool Opened() const noexcept override { return FPort.Opened(); }
    int Write(const void* buffer, int count) override
    {
        const auto start = TClock::now();
        const int written = FPort.Write(buffer, count);
        const auto spent = TClock::now() - start;
        TWriteTimes& times = count == 1 ? ByteWrites : PageWrites;
        times.Total += spent;
        times.Longest = std::max(times.Longest, spent);
        ++times.Calls;
        if (spent > std::chrono::microseconds(100))
            ++times.Slow;
        return written;
    }
    int Read(void* buffer, int count) override { return FPort.Read(buffer, count); }

    TWriteTimes ByteWrites;
    TWriteTimes PageWrites;

private:
    TSerialPort& FPort;
};

std::vector<unsigned char> ExpectedLine(const TMemoryStream& image, int pages)
{
    std::vector<unsigned char> line = { 0x3F };
    for (int k = 0; k < pages; ++k) {
        const int a = k * 32;
        line.insert(
            line.end(), { 0x57, static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a & 0xFF) });
        for (int i = 0; i < 32; ++i)
            line.push_back(a + i < image.Size() ? image.Memory()[a + i] : 0);
    }
    return line;
}

} // namespace

int main()
{
    constexpr uint8_t sizeByte = 0x80;
    constexpr int pages = sizeByte * 256 / 32;

    TMemoryStream image;
    image.SetSize(30000);
    for (int i = 0; i < 30000; ++i)
        image.Memory()[i] = static_cast<uint8_t>(i * 131 + 7);

    TFakeBoard board(TFakeBoard::TReply::Size(sizeByte));
    TComm comm;
    TTimedPort port(comm);
    TBenchHost host;

    const auto start = TClock::now();
    SendData(host, port, &image, board.DevicePath(), "");
    const double wall = Ms(TClock::now() - start);

    const std::vector<unsigned char> expected = ExpectedLine(image, pages);
    const bool lineOk = board.WaitForBytes(expected.size(), std::chrono::seconds(2))
        && board.ReceivedBytes() == expected;

    // The same pauses without a port: what the system's sleep alone overshoots.
    TBenchHost sleeper;
    const auto sleepStart = TClock::now();
    sleeper.Sleep(100);
    for (int k = 0; k < pages; ++k)
        sleeper.Sleep(20);
    const double sleepsAlone = Ms(TClock::now() - sleepStart);

    const double prescribed = host.Prescribed;
    const double slept = Ms(host.Slept);
    std::printf("line bytes as expected: %s\n", lineOk ? "yes" : "NO");
    std::printf("pages: %d, wall %.1f ms, prescribed pauses %.0f ms\n", pages, wall, prescribed);
    std::printf("overhead per page: %.3f ms (target < 0.3 ms)\n", (wall - prescribed) / pages);
    std::printf("  of which sleep overshoot: %.3f ms/page (%s)\n", (slept - prescribed) / pages,
        host.OvershootSpread().c_str());
    std::printf("    the same sleeps alone, no port: %.3f ms/page (%s)\n",
        (sleepsAlone - prescribed) / pages, sleeper.OvershootSpread().c_str());
    for (const auto& [what, times] :
        { std::pair { "1-byte", &port.ByteWrites }, std::pair { "32-byte", &port.PageWrites } })
        std::printf("  of which in %s writes: %.3f ms/page (%d calls, mean %.3f ms, %d over "
                    "0.1 ms, longest %.3f ms)\n",
            what, Ms(times->Total) / pages, times->Calls, Ms(times->Total) / times->Calls,
            times->Slow, Ms(times->Longest));
    const double inWrite = Ms(port.ByteWrites.Total + port.PageWrites.Total);
    std::printf(
        "  rest (loop, reads, open, close): %.3f ms/page\n", (wall - slept - inWrite) / pages);
    return lineOk && !host.Failed ? 0 : 1;
}
