#include "serial/SerialPortList.h"
#include "serial/PortHoldersPosix.h"
#include "support/TFakePortTree.h"
#include "support/THoldingProcess.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

struct TExpectedPort {
    Text Name, ById, Description, Vid, Pid, Manufacturer, Product, Serial;
};

TEST(SerialPortList, FindsUsbAndUartPortsButNoConsoleNorChiplessUart)
{
    TFakePortTree fake;
    const Text byId = fake.Node("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    const TExpectedPort expected[] = {
        { "ttyACM0", "", "Arduino (www.arduino.cc)", "2341", "0043", "Arduino (www.arduino.cc)", "",
            "75735353" },
        { "ttyS0", "", "serial port", "", "", "", "", "" },
        { "ttyUSB0", byId, "FT232R USB UART", "0403", "6001", "FTDI", "FT232R USB UART",
            "A10K1234" },
    };
    const auto ports = FindSerialPorts(fake.Roots());
    ASSERT_EQ(ports.size(), std::size(expected));
    for (size_t i = 0; i < ports.size(); ++i) {
        const TSerialPortInfo& port = ports[i];
        const TExpectedPort& want = expected[i];
        SCOPED_TRACE(want.Name);
        EXPECT_EQ(port.Name, want.Name);
        EXPECT_EQ(port.Device, fake.Node(want.Name));
        EXPECT_EQ(port.ById, want.ById);
        EXPECT_EQ(port.Description, want.Description);
        EXPECT_EQ(port.Vid, want.Vid);
        EXPECT_EQ(port.Pid, want.Pid);
        EXPECT_EQ(port.Manufacturer, want.Manufacturer);
        EXPECT_EQ(port.Product, want.Product);
        EXPECT_EQ(port.Serial, want.Serial);
        EXPECT_EQ(PortStatusText(port), "free");
    }
}

TEST(SerialPortList, NumberedNamesSortAsNumbersAndAMissingNodeIsNoPort)
{
    TFakePortTree fake;
    fake.AddUsbPort("ttyUSB10", "1a86", "7523", "USB Serial");
    fake.AddUsbPort("ttyUSB2", "10c4", "ea60", "CP2102 USB to UART Bridge Controller");
    fake.AddUsbPort("ttyUSB3", "067b", "2303", "");
    fake.Tree.Remove("dev/ttyUSB3");
    Text names;
    for (const TSerialPortInfo& port : FindSerialPorts(fake.Roots()))
        names += port.Name + " ";
    EXPECT_EQ(names, "ttyACM0 ttyS0 ttyUSB0 ttyUSB2 ttyUSB10 ");
}

TEST(SerialPortList, NothingWhereThereIsNoSysfs)
{
    TFixtureTree empty;
    EXPECT_TRUE(FindSerialPorts(TPortRoots::Under(empty.Root())).empty());
    EXPECT_EQ(PortList({}), "none");
}

// The holder of a port is a real process, seen in the real /proc.
TEST(SerialPortList, APortInUseNamesTheProcessHoldingIt)
{
    THoldingProcess holder;
    ASSERT_TRUE(holder.WaitRunning());
    TFakePortTree fake;
    fake.LinkNode("ttyUSB0", holder.Device());
    TPortRoots roots = fake.Roots();
    roots.Proc = "/proc";

    const auto ports = FindSerialPorts(roots);
    ASSERT_EQ(ports.size(), 3u);
    const TSerialPortInfo& port = ports[2];
    EXPECT_EQ(port.Status, TPortStatus::InUse);
    EXPECT_EQ(port.Holders, (std::vector<TPortHolder> { { holder.Pid(), "sleep" } }));
    EXPECT_EQ(PortStatusText(port), "in use by PID " + std::to_string(holder.Pid()) + " (sleep)");
    EXPECT_EQ(PortHolders(holder.Device(), "/proc"), port.Holders);
    // The by-id name still leads to the port through the linked node.
    EXPECT_NE(port.ById, "");
}

TEST(SerialPortList, HoldersComeFromTheProcRootGiven)
{
    TFakePortTree fake;
    THoldingProcess holder;
    fake.LinkNode("ttyACM0", holder.Device());
    fake.AddHolder(4242, "minicom", holder.Device());
    fake.AddHolder(4243, "screen", "/dev/null");
    const auto ports = FindSerialPorts(fake.Roots());
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(PortStatusText(ports[0]), "in use by PID 4242 (minicom)");
    EXPECT_EQ(PortStatusText(ports[2]), "free");
}

} // namespace
