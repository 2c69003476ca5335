#pragma once

#include "framework/TMemoryStream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// What a board's EEPROM holds as far as this machine knows it: its bytes,
// and for each page of PageBytes whether they are known at all.
struct THeldContent {
    std::span<const uint8_t> Bytes; // one per address of the EEPROM, held elsewhere
    std::vector<bool> Known; // one per page; empty when every page is known
    int64_t PageBytes = 32;

    // Whether every byte from from up to to is known.
    bool KnownAt(int64_t from, int64_t to) const;
};

// An image laid out against what the board holds.
struct TKeptLayout {
    std::unique_ptr<TMemoryStream> Image;
    int Kept = 0; // entries left at their address
    int Placed = 0; // new or changed entries put into free space
    bool PackedAgain = false; // they did not fit: the packed image
};

// The packed image's entries, each that the board already holds unchanged
// left at its address, the others put into the space no kept entry uses:
// largest first, each into the smallest gap that takes it (the lowest of
// equal ones), which includes the space behind the last entry. The table
// points at them; bytes no slot reaches keep what the board holds (0 where
// it is unknown). Entries that no slot reaches are left out, and entries of
// equal bytes share one place. When an entry finds no gap below limit, the
// packed image itself, marked PackedAgain; when the board holds none of the
// entries, the packed image too. The same inputs give the same bytes.
TKeptLayout KeepLayout(const TMemoryStream& packed, const THeldContent& held, int64_t limit);
