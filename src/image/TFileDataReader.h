#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <vector>

// One file entry as read back from an image: its prefix and what its stored
// response header says.
struct TEntryView {
    int64_t Offset = 0;
    bool HasPrefix = false; // entry length and html flag lie inside the image
    uint16_t Length = 0; // entry length: response header and body
    uint16_t Html = 0;
    int64_t Stored = 0; // response bytes inside the image; below Length when cut off
    int64_t HeaderSize = -1; // through the empty line; -1 when the response has none
    Text StatusLine;
    bool HasContentLength = false;
    Text ContentLength; // the field's value as stored
    Text ContentType;

    bool Complete() const { return HasPrefix && Stored == Length; }
    int64_t BodySize() const { return HeaderSize < 0 ? 0 : Stored - HeaderSize; }
    int64_t End() const;
};

// Reads an image, or the EEPROM holding one, without trusting it; the board's
// web side and "tavo dump" share it, so they see the same image.
class TFileDataReader {
public:
    TFileDataReader(const uint8_t* image, int64_t size)
        : FImage(image)
        , FSize(size)
    {
    }

    int64_t Size() const { return FSize; }
    bool HasTable() const;

    // The offset slot r holds; 0 when the slot lies beyond the bytes given.
    uint16_t Slot(int r) const;
    // The offset the builder fills every empty slot with (the 404 entry's):
    // no other offset is held by several slots. 0 when none is shared.
    uint16_t Fallback() const;
    // The entry at offset, as far as the bytes given hold it.
    TEntryView Entry(int64_t offset) const;
    // The stored response of the entry at offset, cut at the end.
    Text Response(int64_t offset) const;
    // The entries from behind the table up to the last one a slot leads to;
    // what lies behind or between them that no slot reaches is no entry,
    // unless it holds a whole, sound one (a file that lost its slot).
    std::vector<TEntryView> Entries() const;
    // Where the 0x00 bytes at the end begin; Size() when the last byte is not 0.
    int64_t ZeroTail() const;

private:
    const uint8_t* FImage;
    int64_t FSize;
};
