#pragma once

#include "framework/Text.h"
#include "serial/SerialPortList.h"

#include <map>
#include <sys/types.h>
#include <vector>

// The programs holding each given device, from /proc/<pid>/fd; only the
// processes this user may look into are seen.
std::map<dev_t, std::vector<TPortHolder>> PortHolders(
    const std::vector<dev_t>& devices, const Text& procRoot);

// The same for one device path; nothing when it is no character device.
std::vector<TPortHolder> PortHolders(const Text& device, const Text& procRoot);

// The name of the group owning a file, or its number when it has no name;
// empty when the file cannot be looked at.
Text FileGroup(const Text& path);
