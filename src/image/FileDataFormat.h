#pragma once

#include "framework/Text.h"

#include <cstddef>
#include <cstdint>

// The layout the board's firmware serves from: 256 big-endian 16-bit offsets
// by Reference, then per file its length, html flag and HTTP response.
constexpr int64_t TableSize = 512;
constexpr int SlotCount = 256;
// Offsets and entry lengths are 16 bits; a larger image cannot be described.
constexpr int64_t FileDataLimit = 65536;
// Entry length and html flag in front of each response.
constexpr int64_t EntryPrefix = 4;

// Every 16-bit number of the image (offsets, entry lengths, html flags) is
// stored most significant byte first, whatever the host's order.
inline void PutWord16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value & 0xFF);
}

inline uint16_t GetWord16(const uint8_t* at)
{
    return static_cast<uint16_t>((at[0] << 8) | at[1]);
}

// An HTTP/1.1 response header as the board sends it, extra fields (each
// ending in CR LF) before "Connection: close".
Text HttpHeader(
    const Text& status, int64_t n, const Text& contentType, const Text& extraFields = {});

// The header stored in front of a file of n bytes.
inline Text ResponseHeader(int64_t n, const Text& contentType)
{
    return HttpHeader("200 OK", n, contentType);
}

// The offset slot r holds.
inline uint16_t ReadSlot(const uint8_t* image, int r)
{
    return GetWord16(image + 2 * static_cast<ptrdiff_t>(r));
}

// Points every slot no file took (still 0) at offset: the 404 entry, which
// then answers every path no file has.
inline void FillEmptySlots(uint8_t* image, uint16_t offset)
{
    for (int r = 0; r < SlotCount; ++r)
        if (ReadSlot(image, r) == 0)
            PutWord16(image + 2 * static_cast<ptrdiff_t>(r), offset);
}
