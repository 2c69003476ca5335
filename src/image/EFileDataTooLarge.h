#pragma once

#include "framework/Exception.h"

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
};
