#pragma once

#include "framework/Text.h"

#include <bit>
#include <cstdint>

// The layout the board's firmware serves from: a table of 256 big-endian
// 16-bit offsets indexed by Reference, then one entry per file, each its
// length, its html flag and a complete HTTP response.
constexpr int64_t TableSize = 512;
constexpr int SlotCount = 256;
// Offsets and entry lengths are 16 bits; a larger image cannot be described.
constexpr int64_t FileDataLimit = 65536;
// Entry length and html flag in front of each response.
constexpr int64_t EntryPrefix = 4;

// Every 16-bit number of the image passes through SwapBytes16 and is then
// stored in host order, which on a little-endian host puts its high byte first.
static_assert(
    std::endian::native == std::endian::little, "the image is written in swapped host order");

constexpr uint16_t SwapBytes16(uint16_t value)
{
    return static_cast<uint16_t>((value << 8) | (value >> 8));
}

// An HTTP/1.1 response header as the board sends it: the status line,
// Content-Length n, "Server: QV Web Server", Content-Type, any extra fields
// (each ending in CR LF), "Connection: close" and the empty line.
Text HttpHeader(
    const Text& status, int64_t n, const Text& contentType, const Text& extraFields = {});

// The header stored in front of a file of n bytes.
inline Text ResponseHeader(int64_t n, const Text& contentType)
{
    return HttpHeader("200 OK", n, contentType);
}

// Decoding for tools that read an image back: a big-endian number at an
// offset, and the offset held by slot r.
uint16_t ReadWord(const uint8_t* image, int64_t offset);
inline uint16_t ReadSlot(const uint8_t* image, int r)
{
    return ReadWord(image, 2 * static_cast<int64_t>(r));
}
