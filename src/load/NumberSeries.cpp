#include "load/NumberSeries.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/Sha256.h"
#include "framework/StateFile.h"
#include "load/BoardRecordsFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

constexpr const char* Heading = "tavo number series\n";

Text SeriesText(const Text& name, int64_t next)
{
    return Heading + ("name " + name + "\n") + "next " + std::to_string(next) + "\n";
}

// The next number a series' file holds; none when there is no file.
std::optional<int64_t> ReadKept(const Text& path, const Text& name)
{
    Text bytes;
    if (!ReadStateFile(path, bytes)) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowExplained(EFOpenError(path), SystemErrorText(errno) + ".");
    }
    const Text start = Heading + ("name " + name + "\n") + "next ";
    int64_t next = -1;
    const char* digits = bytes.data() + start.size();
    const char* end = bytes.data() + bytes.size();
    if (bytes.starts_with(start) && bytes.ends_with("\n")) {
        const auto [at, error] = std::from_chars(digits, end - 1, next);
        if (error != std::errc() || at != end - 1 || next < 0 || next > HighestNumber + 1)
            next = -1;
    }
    // Never guessed: a guess could give a number again.
    if (next < 0)
        ThrowExplained(Exception("Error: The series file " + ShownText(path) + " is damaged"),
            "It is no series " + ShownText(name)
                + " of this program. Nothing was given; move it away only once you know "
                  "which numbers were given.");
    return next;
}

Text SeriesPath(const Text& folder, const Text& name)
{
    if (folder.empty())
        throw Exception("Error: No folder to keep the numbers in (" + NoStateFolderCause() + ")");
    return folder + "/" + SeriesFileName(name);
}

} // namespace

Text DefaultSeriesFolder()
{
    const Text state = UserStateFolder();
    return state.empty() ? Text() : state + "/tavo/series";
}

Text SeriesFileName(const Text& name)
{
    Text file;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_'
            || (byte == '.' && !file.empty())) {
            file += c;
        } else {
            static const char* hex = "0123456789ABCDEF";
            file += '%';
            file += hex[byte >> 4];
            file += hex[byte & 15];
        }
    }
    // Bounded as a name must be; the digest keeps long names apart.
    if (file.size() > 200)
        file = file.substr(0, 180) + "~" + Sha256Hex(name.data(), name.size()).substr(0, 16);
    return file + ".series";
}

TNumberSeries::TNumberSeries(Text folder, Text name, int64_t first, std::optional<int64_t> last)
    : FFolder(std::move(folder))
    , FName(std::move(name))
    , FFirst(first)
    , FLast(last)
{
}

std::optional<int64_t> TNumberSeries::Kept(const Text& folder, const Text& name)
{
    return ReadKept(SeriesPath(folder, name), name);
}

std::optional<int64_t> TNumberSeries::Next() const
{
    const int64_t next = std::max(Kept(FFolder, FName).value_or(FFirst), FFirst);
    if (next > FLast.value_or(HighestNumber))
        return std::nullopt;
    return next;
}

std::optional<int64_t> TNumberSeries::Take()
{
    const std::lock_guard held(FLock);
    const Text path = SeriesPath(FFolder, FName);
    if (!MakeFolders(FFolder))
        ThrowExplained(Exception("Error: Cannot make the folder " + ShownText(FFolder)),
            SystemErrorText(errno) + ".");
    const TStateLock locked(path + ".lock");
    const int64_t next = std::max(ReadKept(path, FName).value_or(FFirst), FFirst);
    if (next > FLast.value_or(HighestNumber))
        return std::nullopt;
    if (!ReplaceStateFile(path, SeriesText(FName, next + 1)))
        ThrowExplained(EFCreateError(path), SystemErrorText(errno) + ".");
    return next;
}
