#include "protocol/BoardProbe.h"

#include "protocol/QvProtocol.h"
#include "serial/TSerialPort.h"

#include <cstdint>

TProbeReply ProbeBoard(TSerialPort& port, const std::function<void(int)>& sleep)
{
    const uint8_t probe = QvProtocol::Probe;
    if (port.Write(&probe, 1) != 1)
        return { TProbeReply::TOutcome::WriteTimeout, 0 };
    sleep(QvProtocol::ProbePause);
    uint8_t reply = 0;
    if (port.Read(&reply, 1) != 1 || reply != QvProtocol::Present)
        return { TProbeReply::TOutcome::NoAnswer, 0 };
    return { TProbeReply::TOutcome::Found, port.Read(&reply, 1) == 1 ? reply * 256 : 0 };
}
