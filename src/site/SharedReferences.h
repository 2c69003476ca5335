#pragma once

#include "site/TFileList.h"
#include "site/TScanReport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Files whose web names share one Reference, and so one slot of the table.
struct TSharedReference {
    uint8_t Reference = 0;
    std::vector<const TFileRecord*> Records; // in list order: the last one owns the slot
};

// Every Reference that more than one file has, in ascending order.
std::vector<TSharedReference> SharedReferences(const TFileList& list);

// For each record in list order: whether its slot leads to it, that is no
// later record has the same Reference.
std::vector<bool> SlotOwners(const TFileList& list);

// "2A:/a.htm,/b.htm;..." per shared Reference, in list order: the last name
// owns the slot. "none" when no Reference is shared.
Text CollisionsText(const TFileList& list);

// Every file no slot leads to, with the file that takes its slot and the
// shortest rename that reaches a free one (sought for the first few only: slow).
std::vector<TUnreachable> UnreachableFiles(
    const TFileList& list, const std::vector<uint8_t>& reserved = {}, size_t renamed = AllNotes);
