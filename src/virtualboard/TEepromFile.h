#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

#include <cstdint>

// Keeps a board's EEPROM in a file, each page written as it is stored, so a
// killed board loses nothing it acknowledged.
class TEepromFile {
public:
    // Opens the file read-write, creating it empty when it does not exist:
    // "Cannot open file ..." with the cause otherwise.
    explicit TEepromFile(const Text& fileName);
    ~TEepromFile();
    TEepromFile(const TEepromFile&) = delete;
    TEepromFile& operator=(const TEepromFile&) = delete;

    const Text& Name() const { return FName; }
    // The bytes the file held when it was opened.
    int64_t Size() const { return FSize; }

    // The file's bytes into the EEPROM; the file holds at most its size.
    void Load(TEeprom& eeprom);
    // Writes count bytes from address on; 0, or the errno when they did not all
    // reach the file (a running board goes on without it, so nothing raises).
    [[nodiscard]] int Store(const TEeprom& eeprom, unsigned address, int count);
    // The whole EEPROM, as a new file starts: "Stream write error" with the
    // cause when it fails.
    void StoreAll(const TEeprom& eeprom);

private:
    int WriteAt(const uint8_t* bytes, int64_t count, int64_t offset);

    Text FName;
    int FHandle = -1;
    int64_t FSize = 0;
};
