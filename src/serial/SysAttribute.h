#pragma once

#include "framework/Text.h"

#include <cstddef>

// The most of an attribute that is read: sysfs gives at most a page, and
// nothing a port list shows is longer.
constexpr size_t SysAttributeLimit = 4096;

// The first line of a sysfs or /proc attribute, read from a regular file
// only, without waiting and within limit bytes, so a fake tree cannot stall us.
Text SysAttribute(const Text& path, size_t limit = SysAttributeLimit);
