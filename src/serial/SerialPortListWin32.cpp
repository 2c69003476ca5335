#include "serial/SerialPortList.h"

#include "framework/WideTextWin32.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <windows.h>
// After windows.h, which defines the types SetupAPI's header uses.
#include <setupapi.h>

namespace {

// The COM-port interface class: every driver that makes a COMn registers it.
const GUID ComPortInterface
    = { 0x86E0D1E0, 0x8089, 0x11D0, { 0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73 } };

Text Property(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    wchar_t value[512] {};
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr,
            reinterpret_cast<BYTE*>(value), sizeof value - sizeof(wchar_t), nullptr))
        return {};
    return Narrow(value); // a list of strings gives its first one
}

Text PortNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device)
{
    const HKEY key
        = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    wchar_t name[64] {};
    DWORD size = sizeof name - sizeof(wchar_t);
    const LONG read = RegQueryValueExW(
        key, L"PortName", nullptr, nullptr, reinterpret_cast<BYTE*>(name), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? Narrow(name) : Text();
}

// "VID_0403" in "USB\VID_0403&PID_6001\A50285BI": the 4 hex digits after key.
Text IdAfter(const Text& id, const Text& key)
{
    const auto at = id.find(key);
    return at == Text::npos || at + key.size() + 4 > id.size() ? Text()
                                                               : id.substr(at + key.size(), 4);
}

void ReadUsbIds(HDEVINFO devices, SP_DEVINFO_DATA& device, TSerialPortInfo& port)
{
    wchar_t instance[512] {};
    if (!SetupDiGetDeviceInstanceIdW(devices, &device, instance, 511, nullptr))
        return;
    const Text id = Narrow(instance);
    port.Instance = id;
    port.Vid = IdAfter(id, "VID_");
    if (port.Vid.empty())
        return;
    port.Pid = IdAfter(id, "PID_");
    // The last part is the adapter's serial number, unless Windows made one
    // up (those hold "&") for an adapter without one.
    const Text last = id.substr(id.rfind('\\') + 1);
    if (last.find('&') == Text::npos)
        port.Serial = last;
    port.Manufacturer = Property(devices, device, SPDRP_MFG);
}

std::map<Text, TSerialPortInfo> PortsOfInterfaceClass()
{
    std::map<Text, TSerialPortInfo> ports;
    const HDEVINFO devices = SetupDiGetClassDevsW(
        &ComPortInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE)
        return ports;
    SP_DEVINFO_DATA device {};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        TSerialPortInfo port;
        port.Name = PortNameOf(devices, device);
        if (port.Name.empty())
            continue;
        port.Product = Property(devices, device, SPDRP_FRIENDLYNAME);
        if (port.Product.empty())
            port.Product = Property(devices, device, SPDRP_DEVICEDESC);
        ReadUsbIds(devices, device, port);
        ports[port.Name] = port;
    }
    SetupDiDestroyDeviceInfoList(devices);
    return ports;
}

// The ports the drivers announce, also those without a device in the class
// (Wine's, some virtual ones): value data "COM3".
void AddSerialCommPorts(std::map<Text, TSerialPortInfo>& ports)
{
    HKEY key {};
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256] {};
        wchar_t data[64] {};
        DWORD nameSize = 255;
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG read = RegEnumValueW(
            key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
        if (read == ERROR_NO_MORE_ITEMS)
            break;
        if (read != ERROR_SUCCESS || type != REG_SZ)
            continue;
        TSerialPortInfo port;
        port.Name = Narrow(data);
        ports.try_emplace(port.Name, port);
    }
    RegCloseKey(key);
}

// A port another program has open refuses a second open with error 5.
TPortStatus StatusOf(const Text& device)
{
    const HANDLE handle = CreateFileW(Widen("\\\\.\\" + device).c_str(),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return TPortStatus::Free;
    }
    return GetLastError() == ERROR_ACCESS_DENIED ? TPortStatus::InUse : TPortStatus::Free;
}

} // namespace

// The roots are sysfs, /dev and /proc, which Windows lacks; it is asked instead.
std::vector<TSerialPortInfo> SystemSerialPorts(const TPortRoots&, bool status)
{
    auto found = PortsOfInterfaceClass();
    AddSerialCommPorts(found);
    std::vector<TSerialPortInfo> ports;
    for (auto& [name, port] : found) {
        port.Device = name; // what --port takes
        port.Description = port.Product.empty() ? Text("serial port") : port.Product;
        if (status)
            port.Status = StatusOf(name);
        ports.push_back(port);
    }
    SortByName(ports);
    return ports;
}
