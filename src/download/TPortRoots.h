#pragma once

#include "framework/Text.h"

// Where the system shows its serial ports: sysfs for what they are, /dev for
// their device nodes and /proc for the programs holding them. Tests point
// them at a tree of their own.
struct TPortRoots {
    Text Sys = "/sys";
    Text Dev = "/dev";
    Text Proc = "/proc";

    // The three below one folder: root/sys, root/dev and root/proc.
    static TPortRoots Under(const Text& root)
    {
        return { root + "/sys", root + "/dev", root + "/proc" };
    }
};

// Where the program looks at the system: the real roots, or for tests the
// sys, dev and proc folders below $TAVO_SYSTEM_ROOT.
TPortRoots PortRoots();
