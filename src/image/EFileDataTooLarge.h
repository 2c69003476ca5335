#pragma once

#include "framework/Exception.h"

#include <cstdint>
#include <vector>

// One entry as the budget names it.
struct TEntrySize {
    Text WebName;
    int64_t Bytes = 0; // the whole entry: length, flag, header and body
};

// A build whose image would not fit the 16-bit offsets of its table. The
// window shows it in an error box; the command line prints it.
class EFileDataTooLarge : public Exception {
public:
    // detail: how much is over and what is big, when the builder knows.
    explicit EFileDataTooLarge(Text detail = {})
        : Exception("Error: File data exceeds 65536 bytes")
    {
        SetDetail(std::move(detail));
    }

    // The whole image as planned, so that a caller can hold it against a
    // smaller EEPROM than the table's limit.
    EFileDataTooLarge(int64_t planned, std::vector<TEntrySize> entries);

    int64_t Planned = 0; // 0 when the builder did not plan the whole image
    std::vector<TEntrySize> Entries;
};
