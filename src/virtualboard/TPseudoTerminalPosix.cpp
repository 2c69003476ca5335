#include "virtualboard/TPseudoTerminal.h"

#include "framework/Exception.h"
#include "serial/LineSpeedPosix.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

EOSError SystemError(const Text& what)
{
    return EOSError("Error: " + what, errno);
}

} // namespace

TPseudoTerminal::TPseudoTerminal()
{
    termios raw {};
    cfmakeraw(&raw);
    cfsetispeed(&raw, LineSpeed);
    cfsetospeed(&raw, LineSpeed);
    char name[256] = {};
    // Raw from the start: bytes pass untouched even before the tool sets the line.
    if (::openpty(&FMaster, &FSlave, name, &raw, nullptr) != 0)
        throw SystemError("Cannot open a pseudo-terminal");
    FDeviceName = name;
    ::fcntl(FMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(FSlave, F_SETFD, FD_CLOEXEC);
    ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);

    FWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FWatch < 0 || ::inotify_add_watch(FWatch, name, IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        const EOSError error = SystemError("Cannot watch " + FDeviceName);
        CloseAll();
        throw error;
    }
}

TPseudoTerminal::~TPseudoTerminal()
{
    CloseAll();
}

void TPseudoTerminal::CloseAll()
{
    for (int* fd : { &FWatch, &FSlave, &FMaster }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

Text TPseudoTerminal::Read()
{
    char buffer[4096];
    const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
    return n > 0 ? Text(buffer, static_cast<size_t>(n)) : Text();
}

void TPseudoTerminal::Write(const Text& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(FMaster, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void TPseudoTerminal::ServiceWatch()
{
    char events[4096];
    bool closed = false;
    while (::read(FWatch, events, sizeof events) > 0)
        closed = true;
    // Only one tool at a time gets past exclusive use, so a close is that
    // tool's; the flag is the device's and outlives its descriptor.
    if (closed)
        ::ioctl(FSlave, TIOCNXCL);
}
