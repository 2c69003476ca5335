#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

// One log line of what the EEPROM holds: "eeprom: blank" for an erased chip,
// else "eeprom: 2 entries, 404 fallback at 512, 0 problems" (or "none"), the
// problems being those "tavo dump" lists.
Text EepromSummary(const TEeprom& eeprom);
