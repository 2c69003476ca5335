#pragma once

#include "framework/Exception.h"

// A build whose image would not fit the 16-bit offsets of its table. The
// window shows it in an error box; the command line prints it.
class EFileDataTooLarge : public Exception {
public:
    EFileDataTooLarge()
        : Exception("Error: File data exceeds 65536 bytes")
    {
    }
};
