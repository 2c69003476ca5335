#include "framework/FileReplacement.h"

#include "framework/Paths.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int MaxLinkHops = 40;

// Prefix of a path up to and including its last "/"; empty for a bare name.
Text FolderPrefix(const Text& path)
{
    const size_t slash = path.rfind('/');
    return slash == Text::npos ? Text() : path.substr(0, slash + 1);
}

// Unlikely to be taken already; O_EXCL makes sure, so this need not be secret.
Text TemporarySuffix()
{
    static std::atomic<unsigned> counter { 0 };
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-"
        + std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL);
}

void TakeOwnerAndMode(int handle, const Text& target)
{
    struct stat st { };
    if (::stat(target.c_str(), &st) != 0)
        return;
    // Only root may give a file away; anyone else keeps the file as theirs,
    // as a rename by anyone else would.
    if (::fchown(handle, st.st_uid, st.st_gid) != 0) { }
    ::fchmod(handle, st.st_mode & 0777);
}

} // namespace

bool ReplacedFile(const Text& fileName, Text& target)
{
    target = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const std::optional<Text> to = LinkTarget(target);
        if (!to) // no link (or nothing yet): the name itself
            return errno != ENAMETOOLONG;
        target = to->starts_with('/') ? *to : FolderPrefix(target) + *to;
    }
    errno = ELOOP;
    return false;
}

int CreateBeside(const Text& target, Text& temporary)
{
    const Text stem
        = FolderPrefix(target) + "." + Text(BaseName(target).substr(0, MaxBaseInTemporary));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + "." + TemporarySuffix() + ".tmp";
        const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            TakeOwnerAndMode(handle, target);
            return handle;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
