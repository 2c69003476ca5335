#include "download/SerialPortList.h"

#include "framework/BoardRegistry.h"
#include "framework/Paths.h"

#include <string>

std::vector<TSerialPortInfo> FindSerialPorts(const TPortRoots& roots, bool status)
{
    std::vector<TSerialPortInfo> ports = SystemSerialPorts(roots, status);
    for (const TRegisteredBoard& board : RegisteredBoards(roots.Boards)) {
        TSerialPortInfo port;
        port.Name = Text(BaseName(board.Entry));
        port.Device = board.Device;
        port.ById = board.Entry;
        port.Description = "virtual board (tavo board, PID " + std::to_string(board.Pid) + ")";
        port.BoardPid = board.Pid;
        ports.push_back(port);
    }
    return ports;
}

Text PortList(const std::vector<TSerialPortInfo>& ports)
{
    Text text;
    for (const TSerialPortInfo& port : ports)
        text += (text.empty() ? "" : ", ") + port.Device + " (" + port.Description + ")";
    return text.empty() ? Text("none") : text;
}
