#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"
#include "virtualboard/TEepromFile.h"

#include <cstdint>
#include <memory>
#include <optional>

// A board's EEPROM and its file, if any; the size is the one asked for,
// else the file's, else the default.
class TBoardStorage {
public:
    static constexpr int DefaultSize = 32768;

    // fileName empty: nothing is kept. Raises "Cannot open file ..." and
    // "Error: EEPROM file F holds N bytes, ..." when the file does not fit.
    TBoardStorage(const Text& fileName, std::optional<int64_t> size);

    TEeprom& Eeprom() { return *FEeprom; }
    const TEeprom& Eeprom() const { return *FEeprom; }
    TEepromFile* File() { return FFile.get(); }

private:
    std::unique_ptr<TEepromFile> FFile;
    std::unique_ptr<TEeprom> FEeprom;
};
