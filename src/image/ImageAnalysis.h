#pragma once

#include "framework/Text.h"
#include "image/TFileDataReader.h"

#include <cstdint>
#include <vector>

// The slots of the table that hold one offset, and what that offset is.
struct TSlotGroup {
    enum class TKind {
        Entry, // the start of an entry
        Fallback, // the 404 entry's start, held by the slots no file took
        Empty, // 0: no entry, the board answers with its own 404
        Bad, // no entry starts there
    };
    uint16_t Offset = 0;
    std::vector<int> Slots; // ascending
    TKind Kind = TKind::Entry;
};

// Bytes that no slot reaches and that hold no entry.
struct TUnusedBytes {
    int64_t Offset = 0;
    int64_t Bytes = 0;
    bool operator==(const TUnusedBytes&) const = default;
};

// What an image, or an EEPROM that holds one, holds and what is wrong with
// it. Without its table an image has nothing else to show but the problem.
struct TImageReport {
    int64_t Size = 0;
    bool HasTable = false;
    std::vector<TEntryView> Entries; // in image order
    // Between entries: what an edit left where an entry was (ascending).
    std::vector<TUnusedBytes> Gaps;
    std::vector<TSlotGroup> SlotGroups; // by ascending offset
    uint16_t Fallback = 0; // the 404 entry's offset; 0 when there is none
    int64_t Padding = 0; // the 0x00 bytes behind the last entry
    // Behind the last entry of an EEPROM written only as far as its image:
    // a zero length, then 0x00 and 0xFF bytes the chip does not use.
    int64_t Unused = 0;
    std::vector<int64_t> Unreachable; // offsets of entries no slot leads to
    std::vector<Text> Problems; // "Error: ..." texts, in the order found
};

// Reads the image without trusting it; every fault goes to Problems.
TImageReport AnalyseImage(const uint8_t* image, int64_t size);

// Whether the bytes are no image at all (a page, a photo), rather than a
// damaged one: entries are reached, and not one of them holds a response.
bool IsNoImage(const TImageReport& report);

// Slot numbers as runs: "0x00-0x06,0x08,0x0A-0xFF".
Text SlotRanges(const std::vector<int>& slots);
