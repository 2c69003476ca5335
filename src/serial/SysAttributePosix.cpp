#include "serial/SysAttribute.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool RegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

} // namespace

Text SysAttribute(const Text& path, size_t limit)
{
    // Looked at before it is opened, since opening a device may act on it.
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0 || !RegularFile(info))
        return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    // The name may lead elsewhere by now.
    Text value;
    if (::fstat(fd, &info) == 0 && RegularFile(info)) {
        value.resize(limit);
        size_t got = 0;
        while (got < limit) {
            const ssize_t n = ::read(fd, value.data() + got, limit - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        value.resize(got);
    }
    ::close(fd);
    const size_t end = value.find('\n');
    return end == Text::npos ? value : value.substr(0, end);
}
