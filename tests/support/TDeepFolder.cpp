#include "support/TDeepFolder.h"

#include <climits>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int OpenFolder(int at, const char* name)
{
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open a level of the deep folder");
    return fd;
}

} // namespace

TDeepFolder::TDeepFolder(const Text& parent)
    : FParent(parent)
{
    const Text level = Level();
    int fd = OpenFolder(AT_FDCWD, parent.c_str());
    for (size_t length = parent.size(); length <= PATH_MAX; length += 1 + level.size()) {
        ::mkdirat(fd, level.c_str(), 0755);
        const int next = OpenFolder(fd, level.c_str());
        ::close(fd);
        fd = next;
        ++FDepth;
    }
    const int file = ::openat(fd, "deep.htm", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0)
        ::close(file);
    ::close(fd);
}

TDeepFolder::~TDeepFolder()
{
    const Text level = Level();
    std::vector<int> fds { ::open(FParent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    try {
        for (size_t i = 0; i < FDepth && fds.back() >= 0; ++i)
            fds.push_back(OpenFolder(fds.back(), level.c_str()));
    } catch (const std::runtime_error&) {
        // What can be reached still goes; the fixture tree takes the rest.
    }
    ::unlinkat(fds.back(), "deep.htm", 0);
    for (size_t i = fds.size() - 1; i > 0; --i) {
        ::close(fds[i]);
        ::unlinkat(fds[i - 1], level.c_str(), AT_REMOVEDIR);
    }
    if (fds[0] >= 0)
        ::close(fds[0]);
}
