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

// The folders whose index.html (else index.htm) answers their address,
// where no file takes that slot (a file always wins).
std::vector<TIndexAlias> IndexAliases(const TFileList& list);
