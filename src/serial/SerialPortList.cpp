#include "serial/SerialPortList.h"

#include "framework/BoardRegistry.h"
#include "framework/Paths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

bool NameBefore(const Text& a, const Text& b)
{
    auto split = [](const Text& name) {
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
            --digits;
        const Text number = name.substr(digits);
        return std::make_pair(
            name.substr(0, digits), number.empty() || number.size() > 9 ? -1 : std::stoi(number));
    };
    return split(a) < split(b);
}

} // namespace

void SortByName(std::vector<TSerialPortInfo>& ports)
{
    std::sort(ports.begin(), ports.end(), [](const TSerialPortInfo& a, const TSerialPortInfo& b) {
        return NameBefore(a.Name, b.Name);
    });
}

Text PortStatusText(const TSerialPortInfo& port)
{
    switch (port.Status) {
    case TPortStatus::InUse:
        return port.Holders.empty() ? Text("in use") : "in use by " + HolderList(port.Holders);
    case TPortStatus::NoAccess:
        return port.Group.empty() ? Text("no access") : "no access (group " + port.Group + ")";
    case TPortStatus::Free:
        break;
    }
    return "free";
}

Text HolderList(const std::vector<TPortHolder>& holders)
{
    Text text;
    for (const TPortHolder& holder : holders)
        text += (text.empty() ? "PID " : ", PID ") + std::to_string(holder.Pid) + " ("
            + holder.Program + ")";
    return text;
}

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
        port.BoardIdentity = board.Identity;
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
