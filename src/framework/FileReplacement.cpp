#include "framework/FileReplacement.h"

#include "framework/Paths.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int MaxLinkHops = 40;

// Prefix of a path up to and including its last separator; empty for a bare name.
Text FolderPrefix(const Text& path)
{
    return path.substr(0, path.size() - BaseName(path).size());
}

// Unlikely to be taken already; the exclusive create makes sure, so this
// need not be secret.
Text TemporarySuffix()
{
    static const unsigned run = std::random_device {}();
    static std::atomic<unsigned> counter { 0 };
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(run % 1000000U) + "-" + std::to_string(counter++) + "-"
        + std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL);
}

} // namespace

bool ReplacedFile(const Text& fileName, Text& target)
{
    target = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const std::optional<Text> to = LinkTarget(target);
        if (!to) // no link (or nothing yet): the name itself
            return errno != ENAMETOOLONG;
        target = IsAbsolutePath(*to) ? *to : FolderPrefix(target) + *to;
    }
    errno = ELOOP;
    return false;
}

TFileHandle CreateBeside(const Text& target, Text& temporary, bool ownOnly)
{
    const Text stem
        = FolderPrefix(target) + "." + Text(BaseName(target).substr(0, MaxBaseInTemporary));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + "." + TemporarySuffix() + ".tmp";
        const TFileHandle handle = CreateNewFile(temporary, ownOnly ? Text() : target);
        if (handle != NoFileHandle)
            return handle;
        if (errno != EEXIST)
            return NoFileHandle;
    }
    return NoFileHandle;
}
