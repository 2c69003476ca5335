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

} // namespace

bool SamePort(const Text& a, const Text& b)
{
    const Text node = RealPath(DeviceName2Path(a));
    if (!node.empty() && node == RealPath(DeviceName2Path(b)))
        return true;
    return Lower(DeviceName2Path(a)) == Lower(DeviceName2Path(b));
}

Text TBoardIdentity::Shown() const
{
    return Description.empty() ? Port : Port + " (" + Description + ")";
}

TBoardIdentity BoardIdentityOf(const Text& portName, const TPortRoots& roots)
{
    TBoardIdentity identity;
    identity.Port = portName;
    const Text device = DeviceName2Path(portName);
    // Where the name leads: a link and the node it names are one board.
    const Text node = RealPath(device);
    identity.Id = node.empty() ? device : node;
    for (const TSerialPortInfo& port : FindSerialPorts(roots, false)) {
        if (!SamePort(port.Device, device))
            continue;
        if (port.VirtualBoard()) {
            identity.Id = "virtual:"
                + (port.BoardIdentity.empty() ? port.Device + ":" + std::to_string(port.BoardPid)
                                              : port.BoardIdentity);
            return identity;
        }
        if (!port.Instance.empty()) {
            identity.Id = port.Instance;
            // Windows makes up an instance with "&" in it for a device that
            // has no serial number of its own.
            identity.Sure = port.Instance.find('&', port.Instance.rfind('\\') + 1) == Text::npos;
        } else if (port.Usb()) {
            // Without a serial number, the socket: the by-id name would be
            // one for every adapter of that make.
            identity.Id = "usb:" + port.Vid + ":" + port.Pid + ":"
                + (!port.Serial.empty()          ? port.Serial
                        : !port.UsbPlace.empty() ? "@" + port.UsbPlace
                                                 : port.Device);
            identity.Sure = !port.Serial.empty();
        } else {
            identity.Sure = false;
        }
        if (port.Usb())
            identity.Description
                = port.Serial.empty() ? port.Description : port.Description + " " + port.Serial;
        break;
    }
    return identity;
}
