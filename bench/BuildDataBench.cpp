// Times "Build Data" over a near-limit tree of small files and splits the
// time between the file system and the image work.

#include "framework/TFileStream.h"
#include "image/BuildFileData.h"
#include "image/FileDataFormat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// The 400 files are dealt out over 20 directories, 20 in each, and each timed step below is
// measured 1000 times. The counts also fix what is left for the last file: raising FileCount
// shrinks it.
constexpr int FileCount = 400;
constexpr int DirCount = 20;
constexpr int Repetitions = 1000;
constexpr int64_t TargetSize = FileDataLimit - 200; // just under the limit

struct TTiming {
    double Median;
    double Min;
};

// Calls run 1001 times and keeps the last 1000 times, in microseconds. run must be repeatable and
// leave nothing behind that changes the cost of the next call.
TTiming Time(const std::function<void()>& run)
{
    run(); // warm the page cache and the allocator
    std::vector<double> us;
    us.reserve(Repetitions);
    for (int i = 0; i < Repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::micro> d
            = std::chrono::steady_clock::now() - start;
        us.push_back(d.count());
    }
    std::sort(us.begin(), us.end());
    // With 1000 sorted samples the median is the one at index 500, the upper of the middle two.
    return { us[us.size() / 2], us.front() };
}

void Print(const char* what, const TTiming& t)
{
    std::printf("%-24s median %7.0f us/build, min %7.0f us/build\n", what, t.Median, t.Min);
}

const char* TypeOf(int i)
{
    static const char* const extensions[] = { ".htm", ".gif", ".html", ".txt" };
    return extensions[i % 4];
}

// Writes the tree and returns its records in scan-like order; the sizes are
// chosen so that the image ends just under the limit.
TFileList MakeTree(const std::filesystem::path& root)
{
    std::vector<int64_t> sizes(FileCount);
    TFileList list;
    int64_t total = TableSize;
    for (int i = 0; i < FileCount; ++i) {
        const int dir = i % DirCount;
        const Text name
            = i == 0 ? Text("404.html") : Text("f").append(std::to_string(i)).append(TypeOf(i));
        const Text dirName = Text("d").append(std::to_string(dir));
        std::filesystem::create_directories(root / dirName);
        // The record is made before its file exists, because the sum below needs its content type.
        // File 7 gets the disk directory root/d7/ and the site directory \d7\.
        list.push_back(std::make_unique<TFileRecord>(
            name, (root / dirName).string() + "/", Text("\\").append(dirName).append("\\")));
        int64_t& size = sizes[static_cast<size_t>(i)];
        // Sizes spread from 30 to 70 bytes without random numbers, so each run builds the same
        // tree: file 0 gets 30, file 1 gets 67, file 2 gets 63.
        size = 30 + (i * 37) % 41;
        total += EntryPrefix
            + static_cast<int64_t>(ResponseHeader(size, list.back()->ContentType).size()) + size;
    }
    // The last file takes up what is left; a few more digits in its length are allowed for.
    sizes.back() += TargetSize - total - 3;

    // The files are written only now because the last size is settled after the sum. It must not
    // come out negative: the cast to size_t would turn it into a huge length.
    for (size_t i = 0; i < list.size(); ++i) {
        std::ofstream out(list[i]->FullName, std::ios::binary | std::ios::trunc);
        const Text body(static_cast<size_t>(sizes[i]), static_cast<char>('a' + i % 26));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    return list;
}

} // namespace

int main()
{
    char pattern[] = "/tmp/tavo-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root = pattern;
    int rc = 0;
    try {
        const TFileList list = MakeTree(root);
        const auto image = BuildFileData(list);
        std::printf("tree: %zu files in %d directories, image %lld bytes\n", list.size(), DirCount,
            static_cast<long long>(image->Size()));

        // Results are added to a volatile so that the optimiser can't drop the timed work as
        // unused.
        volatile int64_t sink = 0;
        const TTiming build = Time([&] { sink = sink + BuildFileData(list)->Size(); });
        std::printf("build data: %zu files, %lld bytes, median %.0f us/build, min %.0f us/build\n",
            list.size(), static_cast<long long>(image->Size()), build.Median, build.Min);

        // Each temporary stream closes at the end of its statement. This figure is only printed:
        // the open, read and close figure already contains it, so the remainder at the end doesn't
        // subtract it again.
        const TTiming openOnly = Time([&] {
            for (const auto& record : list)
                sink = sink + TFileStream(record->FullName, TFileMode::OpenRead).Size();
        });
        // Allocated once, outside the timed step. The bodies are packed one after another from at,
        // and they fit because together they are smaller than the image.
        std::vector<uint8_t> buffer(FileDataLimit);
        const TTiming openRead = Time([&] {
            int64_t at = 0;
            for (const auto& record : list) {
                TFileStream file(record->FullName, TFileMode::OpenRead);
                file.ReadBuffer(buffer.data() + at, file.Size());
                at += file.Size();
            }
        });
        // Sizes are fetched beforehand so that the header timing opens no file.
        std::vector<int64_t> sizes;
        for (const auto& record : list)
            sizes.push_back(TFileStream(record->FullName, TFileMode::OpenRead).Size());
        const TTiming headers = Time([&] {
            for (size_t i = 0; i < list.size(); ++i)
                sink = sink
                    + static_cast<int64_t>(ResponseHeader(sizes[i], list[i]->ContentType).size());
        });
        // Each run makes a fresh stream, so the allocation counts too.
        const TTiming zeroFill = Time([&] {
            TMemoryStream stream;
            stream.SetSize(FileDataLimit);
            sink = sink + stream.Memory()[FileDataLimit - 1];
        });

        Print("  open+close only:", openOnly);
        Print("  open+read+close:", openRead);
        Print("  header formatting:", headers);
        Print("  64 KB zeroed buffer:", zeroFill);
        // From the minimums: the medians of separate runs are too noisy to subtract.
        std::printf("  rest (slots, entry words, header copy, table fill): about %.0f us/build "
                    "(from mins)\n",
            build.Min - openRead.Min - headers.Min - zeroFill.Min);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    // Reached after a caught exception as well, so the temporary tree is removed even when a build
    // or a read fails.
    std::filesystem::remove_all(root);
    return rc;
}
