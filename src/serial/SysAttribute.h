#pragma once

#include "framework/Text.h"

#include <cstddef>

// The most of an attribute that is read: sysfs gives at most a page, and
// nothing a port list shows is longer.
constexpr size_t SysAttributeLimit = 4096;

// The first line of a sysfs or /proc attribute, without its newline, read
// from at most the first limit bytes; empty when there is none. Only a
// regular file is read, and it is opened without waiting, so a FIFO or a
// device in its place (a tree made to look like sysfs) cannot stall the
// caller, nor a huge file fill the memory.
Text SysAttribute(const Text& path, size_t limit = SysAttributeLimit);
