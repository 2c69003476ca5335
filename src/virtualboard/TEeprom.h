#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The board's serial EEPROM. A fresh one is blank: every byte 0xFF, as an
// erased chip reads.
class TEeprom {
public:
    // Sizes a board can announce: a size byte of 1 to 255, times 256.
    static bool ValidSize(int64_t size) { return size >= 256 && size <= 65280 && size % 256 == 0; }

    // size must be valid.
    explicit TEeprom(int size)
        : FBytes(static_cast<size_t>(size), 0xFF)
    {
    }

    int Size() const { return static_cast<int>(FBytes.size()); }
    uint8_t SizeByte() const { return static_cast<uint8_t>(FBytes.size() / 256); }
    const uint8_t* Memory() const { return FBytes.data(); }

    // Stores count bytes from address on. The chip ignores the address bits
    // above its size, so an address past the end wraps to the start.
    void Write(unsigned address, const void* data, int count);

private:
    std::vector<uint8_t> FBytes;
};
