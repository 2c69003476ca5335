#include "framework/WakeUp.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

struct TWakeUp::TParts {
    int Pipe[2] = { -1, -1 };
};

TWakeUp::TWakeUp()
    : FParts(std::make_unique<TParts>())
{
    if (::pipe2(FParts->Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        FParts->Pipe[0] = FParts->Pipe[1] = -1;
}

TWakeUp::~TWakeUp()
{
    for (const int fd : FParts->Pipe)
        if (fd >= 0)
            ::close(fd);
}

int TWakeUp::Handle() const
{
    return FParts->Pipe[0];
}

void TWakeUp::Wake()
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe holds a wake-up already, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(FParts->Pipe[1], &byte, 1);
    errno = saved;
}

void TWakeUp::Drain()
{
    char bytes[64];
    while (FParts->Pipe[0] >= 0 && ::read(FParts->Pipe[0], bytes, sizeof bytes) > 0) { }
}
