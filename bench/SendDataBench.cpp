// Times "Send Data" of a 30,000-byte image into a 32 KB EEPROM (size byte
// 0x80, 1,024 pages) over a pseudo-terminal to a board that answers the probe
// and takes every byte, with pauses that really sleep. Prints the overhead per
// page beyond the prescribed 100 ms + 20 ms a page, split into the sleeps'
// own overshoot and the port and loop cost.
#include "download/SendData.h"
#include "download/TDownloadHost.h"
#include "download/TSerialPort.h"
#include "framework/TMemoryStream.h"

#if __has_include("download/TComm.h")
#include "download/TComm.h"
#define TAVO_BENCH_COMM 1
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A window whose pauses are real, timing them.
class TBenchHost : public TDownloadHost {
public:
    void ShowError(const Text& text) override
    {
        std::fprintf(stderr, "error box: %s\n", text.c_str());
        Failed = true;
    }
    void ShowInformation(const Text& text) override
    {
        std::printf("information box: %s\n", text.c_str());
    }
    void SetHourglass(bool) override { }
    void SetProgressMax(int max) override { FMax = max; }
    int ProgressMax() const override { return FMax; }
    void SetProgressPosition(int) override { }
    void StepProgress() override { }
    void ProcessMessages() override { }
    bool Terminated() const override { return false; }
    void SetBuildEnabled(bool) override { }
    void Sleep(int milliseconds) override
    {
        const auto start = TClock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        Slept += TClock::now() - start;
        Prescribed += milliseconds;
    }

    TClock::duration Slept {};
    int Prescribed = 0;
    bool Failed = false;

private:
    int FMax = 0;
};

// Times the port's calls, to tell the port's cost from the loop's.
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
        InWrite += spent;
        LongestWrite = std::max(LongestWrite, spent);
        ++Writes;
        return written;
    }
    int Read(void* buffer, int count) override { return FPort.Read(buffer, count); }

    TClock::duration InWrite {};
    TClock::duration LongestWrite {};
    int Writes = 0;

private:
    TSerialPort& FPort;
};

#ifndef TAVO_BENCH_COMM
// Stands in for the serial component until there is one: raw mode, a write
// waits for the output queue to drain, a read takes what is there.
class TPlainPort : public TSerialPort {
public:
    ~TPlainPort() override { Close(); }
    void SetDeviceName(const Text& name) override { FName = name; }
    const Text& DeviceName() const override { return FName; }
    void Open() override
    {
        FHandle = ::open(FName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (FHandle < 0)
            throw std::runtime_error("cannot open " + FName);
        termios t {};
        ::tcgetattr(FHandle, &t);
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B57600);
        ::tcsetattr(FHandle, TCSANOW, &t);
    }
    void Close() noexcept override
    {
        if (FHandle >= 0)
            ::close(FHandle);
        FHandle = -1;
    }
    bool Opened() const noexcept override { return FHandle >= 0; }
    int Write(const void* buffer, int count) override
    {
        const ssize_t n = ::write(FHandle, buffer, static_cast<size_t>(count));
        ::tcdrain(FHandle);
        return static_cast<int>(n);
    }
    int Read(void* buffer, int count) override
    {
        const ssize_t n = ::read(FHandle, buffer, static_cast<size_t>(count));
        return n < 0 ? 0 : static_cast<int>(n);
    }

private:
    Text FName;
    int FHandle = -1;
};
#endif

// The board on the pseudo-terminal's master side: answers the probe with
// 0x23 and sizeByte, then keeps every byte it receives.
class TPtyBoard {
public:
    explicit TPtyBoard(uint8_t sizeByte)
        : FSizeByte(sizeByte)
    {
        char name[256];
        if (::openpty(&FMaster, &FSlave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        FName = name;
        termios t {};
        ::tcgetattr(FMaster, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(FMaster, TCSANOW, &t);
        FThread = std::thread([this] { Run(); });
    }
    ~TPtyBoard()
    {
        Stop();
        ::close(FSlave);
        ::close(FMaster);
    }
    const Text& DeviceName() const { return FName; }
    // Everything received, once the line has been quiet for 50 ms.
    const std::vector<uint8_t>& Received()
    {
        for (size_t last = ~size_t(0); last != FCount.load();) {
            last = FCount.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
        return FReceived;
    }

private:
    void Stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }
    void Run()
    {
        uint8_t buffer[4096];
        while (!FStop) {
            fd_set in;
            FD_ZERO(&in);
            FD_SET(FMaster, &in);
            timeval wait { 0, 20000 };
            if (::select(FMaster + 1, &in, nullptr, nullptr, &wait) <= 0)
                continue;
            const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            if (FReceived.empty() && buffer[0] == 0x3F) {
                const uint8_t reply[2] = { 0x23, FSizeByte };
                (void)!::write(FMaster, reply, 2);
            }
            FReceived.insert(FReceived.end(), buffer, buffer + n);
            FCount = FReceived.size();
        }
    }

    uint8_t FSizeByte;
    int FMaster = -1;
    int FSlave = -1; // kept open so that the line stays up between opens
    Text FName;
    std::vector<uint8_t> FReceived;
    std::atomic<size_t> FCount { 0 };
    std::atomic<bool> FStop { false };
    std::thread FThread;
};

std::vector<uint8_t> ExpectedLine(const TMemoryStream& image, int pages)
{
    std::vector<uint8_t> line = { 0x3F };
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

    TPtyBoard board(sizeByte);
#ifdef TAVO_BENCH_COMM
    TComm comm;
    const char* portKind = "TComm";
#else
    TPlainPort comm;
    const char* portKind = "plain termios port (no TComm yet)";
#endif
    TTimedPort port(comm);
    TBenchHost host;

    const auto start = TClock::now();
    SendData(host, port, &image, board.DeviceName(), "");
    const double wall = Ms(TClock::now() - start);

    const bool lineOk = board.Received() == ExpectedLine(image, pages);

    // The same pauses without a port: what the system's sleep alone overshoots.
    TBenchHost sleeper;
    const auto sleepStart = TClock::now();
    sleeper.Sleep(100);
    for (int k = 0; k < pages; ++k)
        sleeper.Sleep(20);
    const double sleepsAlone = Ms(TClock::now() - sleepStart);

    const double prescribed = host.Prescribed;
    const double slept = Ms(host.Slept);
    std::printf("port: %s\n", portKind);
    std::printf("line bytes as expected: %s\n", lineOk ? "yes" : "NO");
    std::printf("pages: %d, wall %.1f ms, prescribed pauses %.0f ms\n", pages, wall, prescribed);
    std::printf("overhead per page: %.3f ms (target < 0.3 ms)\n", (wall - prescribed) / pages);
    std::printf("  of which sleep overshoot: %.3f ms/page (sleeps alone, no port: %.3f ms/page)\n",
        (slept - prescribed) / pages, (sleepsAlone - prescribed) / pages);
    std::printf("  of which in Write: %.3f ms/page (%d writes, longest %.3f ms)\n",
        Ms(port.InWrite) / pages, port.Writes, Ms(port.LongestWrite));
    std::printf("  rest (loop, reads, open, close): %.3f ms/page\n",
        (wall - slept - Ms(port.InWrite)) / pages);
    return lineOk && !host.Failed ? 0 : 1;
}
