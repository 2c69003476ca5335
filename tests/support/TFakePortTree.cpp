#include "support/TFakePortTree.h"

namespace {

const Text Usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/";

} // namespace

TFakePortTree::TFakePortTree()
{
    Tree.File(Usb + "1-2/idVendor", "0403\n");
    Tree.File(Usb + "1-2/idProduct", "6001\n");
    Tree.File(Usb + "1-2/manufacturer", "FTDI\n");
    Tree.File(Usb + "1-2/product", "FT232R USB UART\n");
    Tree.File(Usb + "1-2/serial", "A10K1234\n");
    AddTty("ttyUSB0", Tree.Dir(Usb + "1-2/1-2:1.0/ttyUSB0"));
    Tree.Dir("dev/serial/by-id");
    Tree.Link("../../ttyUSB0", "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");

    Tree.File(Usb + "1-3/idVendor", "2341\n");
    Tree.File(Usb + "1-3/idProduct", "0043\n");
    Tree.File(Usb + "1-3/manufacturer", "Arduino (www.arduino.cc)\n");
    Tree.File(Usb + "1-3/serial", "75735353\n");
    AddTty("ttyACM0", Tree.Dir(Usb + "1-3/1-3:1.0"));

    AddTty("ttyS0", Tree.Dir("sys/devices/pnp0/00:05"));
    Tree.File("sys/class/tty/ttyS0/type", "4\n");
    AddTty("ttyS1", Tree.Dir("sys/devices/platform/serial8250"));
    Tree.File("sys/class/tty/ttyS1/type", "0\n");
    Tree.File("sys/class/tty/tty1/dev", "4:1\n");
    Tree.File("dev/tty1");
    Tree.Dir("proc");
}

void TFakePortTree::AddTty(const Text& name, const Text& device)
{
    Tree.File("sys/class/tty/" + name + "/dev");
    Tree.Link(device, "sys/class/tty/" + name + "/device");
    Tree.File("dev/" + name);
}

Text TFakePortTree::AddUsbPort(
    const Text& name, const Text& vid, const Text& pid, const Text& product)
{
    const Text place = "1-" + std::to_string(FNextBusPort++);
    const Text bus = Usb + place;
    Tree.File(bus + "/idVendor", vid + "\n");
    Tree.File(bus + "/idProduct", pid + "\n");
    Tree.File(bus + "/product", product + "\n");
    AddTty(name, Tree.Dir(bus + "/" + place + ":1.0/" + name));
    return bus;
}

void TFakePortTree::LinkNode(const Text& name, const Text& target)
{
    Tree.Remove("dev/" + name);
    Tree.Link(target, "dev/" + name);
}

void TFakePortTree::AddHolder(int pid, const Text& program, const Text& device)
{
    const Text process = "proc/" + std::to_string(pid);
    Tree.File(process + "/comm", program + "\n");
    Tree.Dir(process + "/fd");
    Tree.Link("/dev/null", process + "/fd/0");
    Tree.Link(device, process + "/fd/3");
}
