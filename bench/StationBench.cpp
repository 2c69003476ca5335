// A loading station: ten virtual boards plugged in one after another, 0.5 s
// apart, each given a number and a /device.json of its own, then the station
// left watching with no board, for its CPU and memory. Arguments: the
// boards' EEPROM bytes (default 8192) and the idle seconds (default 600).
#include "BenchBoard.h"

#include "support/RawHttp.h"

#include "framework/Sha256.h"
#include "load/BoardRecords.h"
#include "load/PerBoard.h"
#include "load/Station.h"
#include "load/StationLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

class TTimingObserver : public TStationObserver {
public:
    void Message(size_t, const Text&, bool) override { }
    void PagesPlanned(size_t, int) override { }
    void PageWritten(size_t) override { }
    void BoardStarted(size_t, const TSerialPortInfo& port) override
    {
        std::lock_guard held(FLock);
        ++Started[port.Device];
    }
    void BoardEnded(size_t, const TStationBoard& ended, const TStationTotals&) override
    {
        std::lock_guard held(FLock);
        Ended[ended.Port.Device] = { TClock::now(), ended.Result };
    }
    void NoBoard(size_t, const TSerialPortInfo& port, const TStationTotals&) override
    {
        std::fprintf(stderr, "no board answers on %s\n", port.Device.c_str());
    }

    std::map<Text, int> Started;
    std::map<Text, std::pair<TClock::time_point, TBoardResult>> Ended;

private:
    std::mutex FLock;
};

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (Text line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

double CpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const int eeprom = argc > 1 ? std::atoi(argv[1]) : 8192;
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 600;
    TFixtureTree tree;
    const TSiteImage site = SmallSite(tree);
    const TMemoryStream& image = *site.Image.Data;
    TPortRoots roots; // the system's own ports, and boards registered here
    roots.Boards = tree.Path("boards");
    TStationLog log(
        tree.Path("boards.jsonl"), Sha256Hex(image.Memory(), static_cast<size_t>(image.Size())));
    const Text digest = Sha256Hex(image.Memory(), static_cast<size_t>(image.Size()));
    TPerBoardChoice choice;
    choice.WebName = "/device.json";
    choice.TemplateFile = tree.File("device.json.in", "{\"unit\": {number}, \"port\": \"{port}\"}");
    choice.First = 1;
    choice.StateFolder = tree.Path("state/series");
    choice.ImageDigest = digest;
    TPerBoard perBoard(choice, image, &site);
    TBoardRecords records(tree.Path("state/boards")); // never the user's own
    TStationOptions options;
    options.Records = &records;
    options.Log = &log;
    options.Boards = &perBoard;
    std::atomic<bool> stop { false };
    TTimingObserver observer;
    TStationTotals totals;
    std::thread station([&] {
        totals = RunStation(
            image, options, observer, [&] { return stop.load(); }, roots);
    });

    std::vector<std::unique_ptr<TBoardThread>> boards;
    Text lastDevice;
    TClock::time_point lastPlugged;
    const auto start = TClock::now();
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            SleepMilliseconds(500);
        boards.push_back(std::make_unique<TBoardThread>(TBoardOptions {
            .Size = eeprom, .HttpPort = 0, .Registry = roots.Boards, .Quiet = true }));
        lastDevice = boards.back()->Device();
        lastPlugged = TClock::now();
    }
    while (observer.Ended.size() < 10 || observer.Ended.count(lastDevice) == 0)
        SleepMilliseconds(50);
    const auto [lastEnded, lastResult] = observer.Ended[lastDevice];
    const double total = std::chrono::duration<double>(lastEnded - start).count();
    const double lastSpan = std::chrono::duration<double>(lastEnded - lastPlugged).count();
    int twice = 0;
    for (const auto& [device, count] : observer.Started)
        twice += count > 1;
    std::ifstream logFile(tree.Path("boards.jsonl"));
    int lines = 0;
    int whole = 0;
    for (Text line; std::getline(logFile, line); ++lines)
        whole += line.size() > 2 && line.front() == '{' && line.back() == '}';

    std::printf("ten boards of %d bytes (%d pages), plugged in 0.5 s apart\n", eeprom, eeprom / 32);
    std::printf("first plugged to last loaded: %.2f s (plugging took %.2f s)\n", total,
        std::chrono::duration<double>(lastPlugged - start).count());
    std::printf(
        "last board: plugged to loaded %.2f s, its own load %.2f s, margin %.2f s (target at "
        "most 1 s)\n",
        lastSpan, lastResult.Seconds, lastSpan - lastResult.Seconds);
    std::printf("boards loaded twice: %d; log lines %d, whole %d (target 20, 20: each board's "
                "number taken, then its end)\n",
        twice, lines, whole);

    // Each board serves its own number; two boards' EEPROMs differ only in
    // the pages of that entry (and the page of zeros behind a longer one).
    std::set<Text> served;
    for (const auto& board : boards) {
        const Text response = Exchange(board->HttpPort(),
            "GET /device.json HTTP/1.1\r\n" + LocalHost(board->HttpPort()) + "\r\n");
        const size_t body = response.find("\r\n\r\n");
        if (body != Text::npos)
            served.insert(response.substr(body + 4));
    }
    for (const auto& board : boards)
        board->Stop();
    const Text first = boards[0]->Eeprom();
    const Text second = boards[1]->Eeprom();
    int differ = 0;
    for (size_t at = 0; at < first.size() && at < second.size(); at += 32)
        differ += first.compare(at, 32, second, at, 32) != 0;
    const int64_t entryEnd = perBoard.LongestImage();
    const int64_t entryPages = (entryEnd - 1) / 32 - image.Size() / 32 + 1;
    std::printf("boards serving a /device.json of their own: %zu distinct of 10 (target 10)\n",
        served.size());
    std::printf("pages that differ between two boards: %d; the entry's pages at its longest %lld "
                "(target at most %lld)\n",
        differ, static_cast<long long>(entryPages), static_cast<long long>(entryPages + 2));
    std::fflush(stdout);
    boards.clear();

    // Idle: the boards are gone; the station watches on alone.
    SleepMilliseconds(1000);
    const long rssStart = ResidentKiB();
    long rssMax = rssStart;
    const double cpuStart = CpuSeconds();
    const auto idleStart = TClock::now();
    for (int s = 0; s < idleSeconds; ++s) {
        SleepMilliseconds(1000);
        rssMax = std::max(rssMax, ResidentKiB());
    }
    const double idle = std::chrono::duration<double>(TClock::now() - idleStart).count();
    const double cpu = CpuSeconds() - cpuStart;
    const long rssEnd = ResidentKiB();
    stop = true;
    station.join();
    std::printf("idle %.0f s: CPU %.3f s = %.3f %% of one core (target at most 1 %%)\n", idle, cpu,
        100 * cpu / idle);
    std::printf("idle memory: %ld KiB at start, %ld KiB at end, %ld KiB at most\n", rssStart,
        rssEnd, rssMax);
    std::printf("totals: %d loaded, %d failed\n", totals.Loaded, totals.Failed);
    const bool ok = twice == 0 && lines == 20 && whole == 20 && totals.Loaded == 10
        && served.size() == 10 && differ <= entryPages + 2;
    return ok ? 0 : 1;
}
