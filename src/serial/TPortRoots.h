#pragma once

#include "framework/BoardRegistry.h"
#include "framework/Text.h"

// Where the system shows its serial ports (sysfs, /dev, /proc) and where
// virtual boards register; tests point them at a tree of their own.
struct TPortRoots {
    Text Sys = "/sys";
    Text Dev = "/dev";
    Text Proc = "/proc";
    Text Boards = BoardRegistryFolder();

    // The four below one folder: root/sys, root/dev, root/proc and root/boards.
    static TPortRoots Under(const Text& root)
    {
        return { root + "/sys", root + "/dev", root + "/proc", root + "/boards" };
    }
};

// Where the program looks at the system: the real roots, or for tests the
// sys, dev, proc and boards folders below $TAVO_SYSTEM_ROOT.
TPortRoots PortRoots();
