#include "serial/PortErrorDetail.h"

#include "serial/PortHoldersPosix.h"
#include "serial/PortName.h"
#include "serial/SerialPortList.h"

#include "framework/BoardRegistry.h"
#include "framework/Paths.h"

#include <cerrno>

namespace {

Text Quoted(const Text& text)
{
    return "\"" + text + "\"";
}

// "Port "Com7" is /dev/ttyS6, which ...", or "/dev/ttyS6 ..." when the path was typed.
Text PortIs(const Text& portName, const Text& path, const Text& which, const Text& plain)
{
    return portName == path ? path + " " + plain
                            : "Port " + Quoted(portName) + " is " + path + ", " + which;
}

Text PortsHere(const TPortRoots& roots)
{
    const auto ports = FindSerialPorts(roots);
    return ports.empty() ? Text("No serial ports were found: is the board plugged in?")
                         : "Serial ports here: " + PortList(ports) + ".";
}

Text NoAccess(const Text& path)
{
    const Text group = FileGroup(path);
    if (group.empty() || group == "root")
        return "This user may not open " + path + "; only root may, unless an administrator "
            + "grants access.";
    return "This user may not open " + path + ": it belongs to the group " + group
        + ". Join it with \"sudo usermod -aG " + group + " $USER\", then log out and in again.";
}

// The programs holding path, less the virtual board that serves it: the
// board holds its own line open, and is not what keeps the port busy.
std::vector<TPortHolder> OtherHolders(const Text& path, const TPortRoots& roots)
{
    auto holders = PortHolders(path, roots.Proc);
    const Text device = RealPath(path);
    for (const TRegisteredBoard& board : RegisteredBoards(roots.Boards))
        if (!device.empty() && RealPath(board.Device) == device)
            std::erase_if(holders, [&](const TPortHolder& holder) { return holder.Pid == board.Pid; });
    return holders;
}

Text InUse(const Text& path, const TPortRoots& roots)
{
    const auto holders = OtherHolders(path, roots);
    if (holders.empty())
        return path + " is in use by another program (one of another user, or one that "
            + "holds it exclusively). Close it, then try again.";
    return path + " is in use by " + HolderList(holders)
        + (holders.size() == 1 ? ". Close that program" : ". Close those programs")
        + ", then try again.";
}

} // namespace

Text CommErrorDetail(const ECommError& error, const Text& portName, const TPortRoots& roots)
{
    const Text path = DeviceName2Path(portName);
    const int code = error.ErrorCode();
    if (error.Fault() == TCommFault::InvalidHandle && code == -1)
        return path + " is not a serial port (not even a device). " + PortsHere(roots);
    switch (code) {
    case ENOENT:
        return PortIs(portName, path, "which does not exist.", "does not exist.") + " "
            + PortsHere(roots);
    case ENXIO:
    case ENODEV:
        if (error.Fault() == TCommFault::DeviceAccess)
            return PortIs(portName, path, "but no serial hardware is behind it.",
                       "has no serial hardware behind it.")
                + " " + PortsHere(roots);
        break;
    case EACCES:
    case EPERM:
        return NoAccess(path);
    case EBUSY:
    case EWOULDBLOCK:
        return InUse(path, roots);
    case ENOTTY:
        return path + " is not a serial port. " + PortsHere(roots);
    default:
        break;
    }
    if (code == EIO || code == ENXIO || code == ENODEV)
        return path + " stopped answering: the device was unplugged or its driver failed. "
            + "Plug it in again, then retry.";
    return {};
}

bool PortHeldElsewhere(int errorCode)
{
    return errorCode == EBUSY || errorCode == EWOULDBLOCK;
}
