#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

#include <vector>

// A program that has a device open.
struct TPortHolder {
    int Pid = 0;
    Text Program; // its command name, as ps shows it
    bool operator==(const TPortHolder&) const = default;
};

enum class TPortStatus {
    Free,
    InUse, // some program has it open
    NoAccess, // this user may not open it
};

// One serial port of the system, as sysfs describes it.
struct TSerialPortInfo {
    Text Name; // the kernel's name, "ttyUSB0"
    Text Device; // its node under the /dev root
    Text ById; // its stable name under serial/by-id, empty when none
    Text Description; // the product's name, or what kind of port it is
    Text Vid; // USB vendor and product ids, 4 hex digits; empty when not USB
    Text Pid;
    Text Manufacturer;
    Text Product;
    Text Serial;
    // Where the adapter sits on the USB bus, and its interface ("1-1.2:1.0"):
    // it stays with the socket whatever the adapter's name. Empty when not
    // USB.
    Text UsbPlace;
    TPortStatus Status = TPortStatus::Free;
    std::vector<TPortHolder> Holders; // when in use, those this user can see
    Text Group; // the device's group
    int BoardPid = 0; // a running virtual board: the process that runs it
    Text BoardIdentity; // and the identity it published; empty when none
    // Windows' device instance behind the port ("USB\VID_0403&PID_6001\A5"),
    // which stays with the adapter; empty on Linux and for ports without one.
    Text Instance;

    bool Usb() const { return !Vid.empty(); }
    bool VirtualBoard() const { return BoardPid != 0; }
};

// The serial ports in name order, then the running virtual boards; without
// status no port is asked who holds it, cheap enough to ask often.
std::vector<TSerialPortInfo> FindSerialPorts(const TPortRoots& roots = {}, bool status = true);
// The system's own ports of that list (SerialPortListPosix.cpp, ...Win32.cpp).
std::vector<TSerialPortInfo> SystemSerialPorts(const TPortRoots& roots, bool status);

// "free", "in use by PID 812 (minicom)", "no access (group dialout)"
Text PortStatusText(const TSerialPortInfo& port);

// "PID 812 (minicom), PID 930 (screen)"
Text HolderList(const std::vector<TPortHolder>& holders);

// Ports in name order, ttyUSB2 before ttyUSB10 and COM2 before COM10: the
// trailing numbers compare as numbers.
void SortByName(std::vector<TSerialPortInfo>& ports);

// "/dev/ttyUSB0 (FT232R USB UART), /dev/ttyS0 (serial port)", or "none".
Text PortList(const std::vector<TSerialPortInfo>& ports);
