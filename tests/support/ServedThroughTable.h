#pragma once

#include "framework/Text.h"
#include "image/TFileDataReader.h"
#include "site/TFileRecord.h"

// What a board holding eeprom (an image, or a whole EEPROM) serves for a
// path, reached through its table as the firmware reaches it; empty for a
// slot that holds 0.
inline Text ServedThroughTable(const Text& eeprom, const Text& path)
{
    const TFileDataReader reader(
        reinterpret_cast<const uint8_t*>(eeprom.data()), static_cast<int64_t>(eeprom.size()));
    const uint16_t at = reader.Slot(TFileRecord::Filename2Reference(path));
    return at == 0 ? Text() : reader.Response(at);
}
