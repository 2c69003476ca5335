#include "serial/TPortRoots.h"

#include <cstdlib>

TPortRoots PortRoots()
{
    const char* root = std::getenv("TAVO_SYSTEM_ROOT");
    return root && *root ? TPortRoots::Under(root) : TPortRoots {};
}
