#pragma once

#include "site/TFileList.h"

#include <cstdint>
#include <vector>

// A folder's address ("/" or "/about/") answered with its index page.
struct TIndexAlias {
    uint8_t Slot = 0; // the Reference of the folder's address
    size_t Record = 0; // the index page in the list
    Text Path; // "/about/"
};

// The folders whose index.html (else index.htm) can answer their address:
// only where no file's Reference takes the slot, since a file always wins;
// where two folders' addresses share a slot, the first found (index.html
// pages before index.htm pages, each in list order).
std::vector<TIndexAlias> IndexAliases(const TFileList& list);
