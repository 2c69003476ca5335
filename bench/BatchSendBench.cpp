// Times a whole send of a 3 KB site into one 32 KiB virtual board, then into
// four at once, each on its own pseudo-terminal and thread.
#include "BenchBoard.h"

#include "protocol/SendBatch.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int EepromSize = 32768;

class TSilentObserver : public TBatchObserver {
public:
    void Message(size_t, const Text&, bool) override { }
    void PagesPlanned(size_t, int) override { }
    void PageWritten(size_t) override { }
};

// Seconds for the batch; false in ok when any board was not written whole.
double SendToFresh(const TMemoryStream& image, size_t count, bool& ok)
{
    std::vector<std::unique_ptr<TBenchBoard>> boards;
    std::vector<Text> ports;
    for (size_t i = 0; i < count; ++i) {
        boards.push_back(std::make_unique<TBenchBoard>(EepromSize));
        ports.push_back(boards.back()->Device());
    }
    TSilentObserver observer;
    const auto start = std::chrono::steady_clock::now();
    const auto results = SendToBoards(image, ports, {}, observer, [] { return false; });
    const double seconds = SecondsSince(start);

    const Text whole = Downloaded(Bytes(image), EepromSize);
    for (size_t i = 0; i < count; ++i) {
        if (!results[i].Complete)
            std::fprintf(stderr, "%s: %s\n", ports[i].c_str(), results[i].Outcome.c_str());
        ok = ok && results[i].Complete && boards[i]->StoppedEeprom() == whole;
    }
    return seconds;
}

} // namespace

int main()
{
    TFixtureTree tree;
    const TSiteImage site = SmallSite(tree);
    bool ok = true;
    const double one = SendToFresh(*site.Image.Data, 1, ok);
    const double four = SendToFresh(*site.Image.Data, 4, ok);
    std::printf("image %lld bytes, EEPROM %d bytes, %d pages a board\n",
        static_cast<long long>(site.Image.Data->Size()), EepromSize, EepromSize / 32);
    std::printf("one board: %.2f s\n", one);
    std::printf("four boards at once: %.2f s\n", four);
    std::printf("four / one: %.3f (target at most 1.1)\n", four / one);
    std::printf("every EEPROM as expected: %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
