#pragma once

#include "serial/TPortRoots.h"
#include "support/TFixtureTree.h"

// A system's serial ports as sysfs, /dev and /proc show them, in a fixture
// tree: an FTDI USB adapter ttyUSB0 with a by-id name, an Arduino ACM device
// ttyACM0 without a product string, a UART ttyS0, a UART ttyS1 without a
// chip (type 0) and a virtual console tty1. The device nodes are plain files
// until linked to a real device; /proc holds no process until one is added.
class TFakePortTree {
public:
    TFakePortTree();

    TPortRoots Roots() const { return TPortRoots::Under(Tree.Root()); }
    // The device node of a tty.
    Text Node(const Text& name) const { return Tree.Path("dev/" + name); }
    // The ports as explanations list them, until the tree is changed.
    Text Listed() const
    {
        return Node("ttyACM0") + " (Arduino (www.arduino.cc)), " + Node("ttyS0")
            + " (serial port), " + Node("ttyUSB0") + " (FT232R USB UART)";
    }

    // One more USB adapter, on a bus port of its own; returns the folder of
    // its USB attributes in the tree (idVendor, idProduct, product).
    Text AddUsbPort(const Text& name, const Text& vid, const Text& pid, const Text& product);
    // Makes a tty's node a symbolic link to a real device.
    void LinkNode(const Text& name, const Text& target);
    // A process with the device open.
    void AddHolder(int pid, const Text& program, const Text& device);

    TFixtureTree Tree;

private:
    void AddTty(const Text& name, const Text& device);
    int FNextBusPort = 5;
};
