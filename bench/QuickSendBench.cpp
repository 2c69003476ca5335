// Times a whole send against --quick for a 3 KB site on a 32 KiB virtual
// board (1,024 pages of 32 bytes, 20 ms a page), each into a fresh board.
#include "BenchBoard.h"

#include "protocol/SendData.h"
#include "serial/TComm.h"

#include <cstdio>

namespace {

constexpr int EepromSize = 32768;

struct TTimedSend {
    double Seconds = 0;
    Text Eeprom;
    bool Complete = false;
};

TTimedSend Send(TMemoryStream& image, const TSendMode& mode)
{
    TBenchBoard board(EepromSize);
    TQuietHost host;
    TComm port;
    const auto start = std::chrono::steady_clock::now();
    TTimedSend sent;
    sent.Complete = SendData(host, port, &image, board.Device(), "", mode).Complete;
    sent.Seconds = SecondsSince(start);
    sent.Eeprom = board.StoppedEeprom();
    if (!host.Errors.empty())
        std::fprintf(stderr, "%s", host.Errors.c_str());
    return sent;
}

} // namespace

int main()
{
    TFixtureTree tree;
    TSiteImage site = SmallSite(tree);
    TMemoryStream& image = *site.Image.Data;
    const Text bytes = Bytes(image);
    const size_t quickBytes = static_cast<size_t>((image.Size() + 31) / 32 * 32 + 32);

    const TTimedSend full = Send(image, {});
    TSendMode quickMode;
    quickMode.Quick = true;
    const TTimedSend quick = Send(image, quickMode);

    const bool fullOk = full.Complete && full.Eeprom == Downloaded(bytes, EepromSize);
    const bool quickOk = quick.Complete
        && quick.Eeprom == Downloaded(bytes, quickBytes) + Text(EepromSize - quickBytes, '\xFF');
    std::printf("site: %zu files, image %lld bytes, EEPROM %d bytes\n", site.Files.size(),
        static_cast<long long>(image.Size()), EepromSize);
    std::printf("whole EEPROM: %d pages, %.2f s\n", EepromSize / 32, full.Seconds);
    std::printf("--quick: %zu pages, %.2f s\n", quickBytes / 32, quick.Seconds);
    std::printf("quick / whole: %.3f (target at most 0.15)\n", quick.Seconds / full.Seconds);
    std::printf(
        "EEPROM as expected: whole %s, quick %s\n", fullOk ? "yes" : "NO", quickOk ? "yes" : "NO");
    return fullOk && quickOk ? 0 : 1;
}
