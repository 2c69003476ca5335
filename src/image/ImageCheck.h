#pragma once

#include "framework/Text.h"

#include <cstdint>

// Why the bytes are no image the builder could have made, or an EEPROM
// holding one followed by zeros: the first fault found, empty when none.
// Checks the table, that the entries follow each other up to the zeros,
// each complete with a response header, and that every slot not 0 leads
// to an entry.
Text ImageFault(const uint8_t* bytes, int64_t size);
