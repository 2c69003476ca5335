#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <cstdint>

enum class TFileMode {
    OpenRead, // existing file, read only; others may go on reading and writing it
    Create, // a new content for the file, which takes the place of the old at Commit
};

// A file opened for the object's lifetime. A file created is written beside
// itself and takes its place only at Commit; failures name the file.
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
    // What was written, on disk, becomes the file; raises "Stream write error"
    // or "Cannot create file %s".
    void Commit();

private:
    void OpenForReading();
    void OpenForWriting();
    void OpenForReplacing();
    [[noreturn]] void ThrowWriteError(int errorCode) const;
    Text Unchanged() const;

    TFileHandle FHandle = NoFileHandle;
    int64_t FSize = 0;
    Text FName;
    Text FTarget; // the file a Commit replaces
    Text FTemporary; // written until Commit; empty when writing in place
    bool FReplacing = false; // whether a file was there to replace
};
