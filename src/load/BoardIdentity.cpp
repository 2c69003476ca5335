#include "load/BoardIdentity.h"

#include "framework/Paths.h"
#include "serial/PortName.h"
#include "serial/SerialPortList.h"

namespace {

Text Lower(Text text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// One port under two names: the same node once links are resolved, or on
// Windows the same COM name in any case.
bool SamePort(const Text& listed, const Text& device)
{
    const Text a = RealPath(listed);
    if (!a.empty() && a == RealPath(device))
        return true;
    return Lower(DeviceName2Path(listed)) == Lower(device);
}

} // namespace

Text TBoardIdentity::Shown() const
{
    return Description.empty() ? Port : Port + " (" + Description + ")";
}

TBoardIdentity BoardIdentityOf(const Text& portName, const TPortRoots& roots)
{
    TBoardIdentity identity;
    identity.Port = portName;
    const Text device = DeviceName2Path(portName);
    // The name given, not where it leads: a virtual board's link stays,
    // its pseudo-terminal's number does not.
    identity.Id = device;
    for (const TSerialPortInfo& port : FindSerialPorts(roots)) {
        if (!SamePort(port.Device, device))
            continue;
        if (!port.Instance.empty())
            identity.Id = port.Instance;
        else if (port.Usb())
            identity.Id = "usb:" + port.Vid + ":" + port.Pid + ":"
                + (port.Serial.empty() ? (port.ById.empty() ? port.Device : port.ById)
                                       : port.Serial);
        if (port.Usb())
            identity.Description
                = port.Serial.empty() ? port.Description : port.Description + " " + port.Serial;
        break;
    }
    return identity;
}
