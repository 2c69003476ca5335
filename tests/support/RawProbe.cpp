#include "support/RawProbe.h"

#include "protocol/QvProtocol.h"

#include <poll.h>
#include <unistd.h>

Text RawProbe(int device)
{
    const uint8_t probe = QvProtocol::Probe;
    if (::write(device, &probe, 1) != 1)
        return {};
    Text answer;
    pollfd fd { device, POLLIN, 0 };
    while (answer.size() < 2 && ::poll(&fd, 1, 20000) == 1) {
        char buffer[16];
        const ssize_t n = ::read(device, buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
}
