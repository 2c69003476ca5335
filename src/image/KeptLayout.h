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

// What a load of a layout that stops at some page leaves in the slots, its
// pages written in order, the table's last.
enum class TStopLeaves {
    Unknown, // the board's table, or an entry it leads to, is not known
    OldOrNew, // each slot answers its old response or its new one
    AMix, // no room for old and new side by side: new entries overwrite old ones
};

// An image laid out against what the board holds.
struct TKeptLayout {
    std::unique_ptr<TMemoryStream> Image;
    int Kept = 0; // entries left at their address
    int Placed = 0; // new or changed entries put into free space
    bool PackedAgain = false; // they did not fit: the packed image
    TStopLeaves StopLeaves = TStopLeaves::Unknown;
};

// The packed image laid out so that each entry the board holds unchanged
// stays at its address and the rest go into the gaps, largest first: first
// the space no entry of the board's own table uses, so that a stop before
// the table's pages leaves every old entry whole (OldOrNew; the image then
// reaches over the old entries), else the space no kept entry uses (AMix).
// PackedAgain when they do not fit below limit. Same inputs, same bytes.
TKeptLayout KeepLayout(const TMemoryStream& packed, const THeldContent& held, int64_t limit);
