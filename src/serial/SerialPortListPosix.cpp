#include "serial/SerialPortList.h"

#include "framework/Paths.h"
#include "serial/PortHoldersPosix.h"
#include "serial/SysAttribute.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<Text> Entries(const Text& folder)
{
    std::vector<Text> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// The USB device a tty belongs to: the nearest folder up from its device
// that has USB ids (an ACM tty's device is the interface, a usb-serial one's
// is the converter's port below the interface). The folder just below it is
// the interface, named for the bus, the hub ports and its own number.
void ReadUsbIds(const Text& device, const Text& sysRoot, TSerialPortInfo& port)
{
    Text below = device;
    for (Text dir = device; dir.size() > sysRoot.size() && dir.rfind(sysRoot, 0) == 0;
         below = dir, dir = dir.substr(0, dir.rfind('/'))) {
        const Text vid = SysAttribute(dir + "/idVendor");
        if (vid.empty())
            continue;
        port.UsbPlace = below.substr(below.rfind('/') + 1);
        port.Vid = vid;
        port.Pid = SysAttribute(dir + "/idProduct");
        port.Manufacturer = SysAttribute(dir + "/manufacturer");
        port.Product = SysAttribute(dir + "/product");
        port.Serial = SysAttribute(dir + "/serial");
        return;
    }
}

Text Description(const TSerialPortInfo& port)
{
    if (!port.Usb())
        return "serial port";
    if (!port.Product.empty())
        return port.Product;
    return port.Manufacturer.empty() ? Text("USB serial device") : port.Manufacturer;
}

// Where each by-id name leads, by the node it resolves to.
std::map<Text, Text> ByIdNames(const Text& devRoot)
{
    std::map<Text, Text> names;
    const Text folder = devRoot + "/serial/by-id";
    for (const Text& name : Entries(folder)) {
        const Text target = RealPath(folder + "/" + name);
        if (!target.empty())
            names.emplace(target, folder + "/" + name);
    }
    return names;
}

void SetStatus(std::vector<TSerialPortInfo>& ports, const Text& procRoot)
{
    std::vector<dev_t> devices(ports.size(), 0);
    for (size_t i = 0; i < ports.size(); ++i) {
        struct stat info { };
        if (::stat(ports[i].Device.c_str(), &info) == 0 && S_ISCHR(info.st_mode))
            devices[i] = info.st_rdev;
    }
    const auto holders = PortHolders(devices, procRoot);
    for (size_t i = 0; i < ports.size(); ++i) {
        TSerialPortInfo& port = ports[i];
        port.Group = FileGroup(port.Device);
        const auto held = holders.find(devices[i]);
        if (devices[i] != 0 && held != holders.end()) {
            port.Status = TPortStatus::InUse;
            port.Holders = held->second;
        } else if (::faccessat(AT_FDCWD, port.Device.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
            port.Status = TPortStatus::NoAccess;
    }
}

} // namespace

std::vector<TSerialPortInfo> SystemSerialPorts(const TPortRoots& roots, bool status)
{
    const Text classDir = roots.Sys + "/class/tty";
    const Text sysRoot = RealPath(roots.Sys);
    std::vector<TSerialPortInfo> ports;
    for (const Text& name : Entries(classDir)) {
        const Text tty = classDir + "/" + name;
        const Text device = RealPath(tty + "/device");
        // Virtual consoles, pseudo-terminals and the like have no device.
        if (device.empty())
            continue;
        // A serial-core port whose chip was not found: the kernel makes
        // ttyS0..ttyS31 whether or not there is a UART behind them.
        if (SysAttribute(tty + "/type") == "0")
            continue;
        TSerialPortInfo port;
        port.Name = name;
        port.Device = roots.Dev + "/" + name;
        struct stat node { };
        if (::lstat(port.Device.c_str(), &node) != 0)
            continue;
        ReadUsbIds(device, sysRoot, port);
        port.Description = Description(port);
        ports.push_back(port);
    }
    SortByName(ports);

    const auto byId = ByIdNames(roots.Dev);
    for (TSerialPortInfo& port : ports) {
        const auto found = byId.find(RealPath(port.Device));
        if (found != byId.end())
            port.ById = found->second;
    }
    if (status)
        SetStatus(ports, roots.Proc);
    return ports;
}
