#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

#include <cstdint>

// Keeps a board's EEPROM in a file so that it survives restarts. Each page
// goes to the file as soon as it is stored, so a board that is killed loses
// nothing that it acknowledged.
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
    // The EEPROM's bytes from address on, wrapping as TEeprom::Write does:
    // 0, or the system's error number when they did not all reach the file.
    // A board that runs goes on without its file, so this raises nothing.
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
