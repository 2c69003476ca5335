#include "serial/PortErrorDetail.h"

#include "serial/PortName.h"
#include "serial/SerialPortList.h"

#include <windows.h>

namespace {

// "Port "Com9" (\\.\COM9)", or "\\.\COM9" when the path was typed.
Text PortNamed(const Text& portName, const Text& path)
{
    return portName == path ? path : "Port \"" + portName + "\" (" + path + ")";
}

Text PortsHere(const TPortRoots& roots)
{
    const auto ports = FindSerialPorts(roots);
    return ports.empty() ? Text("No COM ports were found: is the board plugged in?")
                         : "COM ports here: " + PortList(ports) + ".";
}

} // namespace

Text CommErrorDetail(const ECommError& error, const Text& portName, const TPortRoots& roots)
{
    const Text path = DeviceName2Path(portName);
    const Text port = PortNamed(portName, path);
    const int code = error.ErrorCode();
    if (error.Fault() == TCommFault::InvalidHandle && code == -1)
        return port + " is not a serial port. " + PortsHere(roots);
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return port + " does not exist. " + PortsHere(roots);
    case ERROR_INVALID_NAME:
        return port + " is no name Windows knows for a device. " + PortsHere(roots);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return port + " is in use by another program (a terminal, another tavo, a board's "
            + "IDE). Close it, then try again.";
    case ERROR_GEN_FAILURE:
        return port + ": the device attached does not work. Unplug the adapter and plug it in "
            + "again; if that does not help, reinstall its driver in Device Manager.";
    case ERROR_SEM_TIMEOUT:
        return port + " did not answer in time: its driver or adapter hangs. Unplug the "
            + "adapter and plug it in again, then retry.";
    case ERROR_OPERATION_ABORTED:
        return port + ": the transfer was broken off, most often because the adapter was "
            + "unplugged. Plug it in again, then retry.";
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_BAD_COMMAND:
    // Not ready: what an unplugged USB adapter, and Wine for a vanished
    // line, answer a write with.
    case ERROR_NOT_READY:
        return port + " is no longer connected: the adapter was unplugged. Plug it in again, "
            + "then retry.";
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return port + " is not a serial port. " + PortsHere(roots);
    default:
        return {};
    }
}

bool PortHeldElsewhere(int errorCode)
{
    return errorCode == ERROR_ACCESS_DENIED || errorCode == ERROR_SHARING_VIOLATION;
}
