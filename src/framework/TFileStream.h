#pragma once

#include "framework/Text.h"

#include <cstdint>

enum class TFileMode {
    OpenRead, // existing file, read only; others may go on reading and writing it
    Create, // created or truncated, write only
};

// A file opened for the lifetime of the object. Its size is taken when it is
// opened, so a file that grows while it is read does not change what is read.
class TFileStream {
public:
    TFileStream(const Text& fileName, TFileMode mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Size() const noexcept { return FSize; }

    // Up to count bytes; fewer only at the end of the file.
    int64_t Read(void* buffer, int64_t count);
    // Exactly count bytes or "Stream read error".
    void ReadBuffer(void* buffer, int64_t count);
    // All count bytes or "Stream write error".
    void WriteBuffer(const void* buffer, int64_t count);

private:
    int FHandle = -1;
    int64_t FSize = 0;
};
