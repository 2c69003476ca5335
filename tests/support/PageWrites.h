#pragma once

#include "framework/Text.h"

#include <vector>

// What a board made of the bytes on its line: each page write's address and
// data, in order. Probes between commands are passed over; a page cut short
// at the end is left out.
struct TPageWrite {
    unsigned Address;
    Text Data;
    bool operator==(const TPageWrite&) const = default;
};

std::vector<TPageWrite> PageWrites(const Text& wire);
std::vector<TPageWrite> PageWrites(const std::vector<unsigned char>& wire);

// The addresses alone, e.g. to see which pages were skipped.
std::vector<unsigned> Addresses(const std::vector<TPageWrite>& writes);

// An EEPROM that held before, after the writes.
Text EepromAfter(Text before, const std::vector<TPageWrite>& writes);
