#pragma once

#include "framework/Text.h"
#include "virtualboard/TEeprom.h"

// The board's start log line of what its EEPROM holds: "eeprom: blank", or
// the entries, the 404 fallback and the problems "tavo dump" would list.
Text EepromSummary(const TEeprom& eeprom);
