#pragma once

#include "board/TEeprom.h"
#include "framework/Text.h"

#include <cstdint>

// Keeps a board's EEPROM in a file so that it survives restarts. Each page
// goes to the file as soon as it is stored, so a board that is killed loses
// nothing that it acknowledged.
class TEepromFile {
public:
    // Opens the file read-write, creating it empty when it does not exist:
    // "Cannot open file ..." otherwise.
    explicit TEepromFile(const Text& fileName);
    ~TEepromFile();
    TEepromFile(const TEepromFile&) = delete;
    TEepromFile& operator=(const TEepromFile&) = delete;

    // The bytes the file held when it was opened.
    int64_t Size() const { return FSize; }

    // The file's bytes into the EEPROM; the file holds at most its size.
    void Load(TEeprom& eeprom);
    // The EEPROM's bytes from address on, wrapping as TEeprom::Write does.
    void Store(const TEeprom& eeprom, unsigned address, int count);
    void StoreAll(const TEeprom& eeprom) { Store(eeprom, 0, eeprom.Size()); }

private:
    void WriteAt(const uint8_t* bytes, int64_t count, int64_t offset);

    int FHandle = -1;
    int64_t FSize = 0;
};
