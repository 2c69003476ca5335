#include "serve/TLogWriter.h"

#include <climits>
#include <poll.h>
#include <unistd.h>

static_assert(TLogWriter::LineLimit == PIPE_BUF);

namespace {

// Whether a write of a few bytes would not block now.
bool Writable(int handle)
{
    pollfd fd { handle, POLLOUT, 0 };
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLOUT);
}

// How much of bytes went out (0 on any failure, EAGAIN and EINTR included).
size_t WriteSome(int handle, const Text& bytes)
{
    if (!Writable(handle))
        return 0;
    const ssize_t n = ::write(handle, bytes.data(), bytes.size());
    return n > 0 ? static_cast<size_t>(n) : 0;
}

} // namespace

bool TLogWriter::FlushRest()
{
    if (!FRest.empty())
        FRest.erase(0, WriteSome(FHandle, FRest));
    return FRest.empty();
}

bool TLogWriter::operator()(const Text& text)
{
    if (!FlushRest())
        return false;
    Text line = text.size() < LineLimit ? text : text.substr(0, LineLimit - 4) + "...";
    line += '\n';
    const size_t written = WriteSome(FHandle, line);
    if (written == 0)
        return false;
    FRest = line.substr(written);
    return true;
}
