#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <vector>

class TFileStream;

// A byte buffer with a size and a position; writing past the end grows it,
// and new bytes are zeros.
class TMemoryStream {
public:
    int64_t Size() const noexcept { return static_cast<int64_t>(FBuffer.size()); }
    void SetSize(int64_t size);

    int64_t Position() const noexcept { return FPosition; }
    void SetPosition(int64_t position) noexcept { FPosition = position < 0 ? 0 : position; }

    // Copies at most count bytes from the position on and advances it; 0 at the end.
    int64_t Read(void* buffer, int64_t count) noexcept;
    // Reads exactly count bytes or raises "Stream read error".
    void ReadBuffer(void* buffer, int64_t count);
    // Writes at the position, growing the buffer as needed; raises EOutOfMemory.
    void WriteBuffer(const void* buffer, int64_t count);

    uint8_t* Memory() noexcept { return FBuffer.data(); }
    const uint8_t* Memory() const noexcept { return FBuffer.data(); }

    // The stream's bytes to a file, created or replaced whole; on a failure
    // the file stays as it was. The position stays.
    void SaveToFile(const Text& fileName) const;
    // Replaces the content with a file's bytes; the position goes to 0.
    void LoadFromFile(const Text& fileName);
    // The same from a file opened for reading, all of its size.
    void LoadFromStream(TFileStream& file);

private:
    std::vector<uint8_t> FBuffer;
    int64_t FPosition = 0;
};
