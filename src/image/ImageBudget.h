#pragma once

#include "framework/Text.h"
#include "image/SiteImage.h"

#include <cstdint>
#include <vector>

// 32768 → "32,768".
Text Thousands(int64_t n);

// "image 7,417 bytes = 23 % of 32,768; a load writes 233 pages, 6.1 s",
// pages being what the load writes (-1: the image's own and one more; 0:
// not known here, and left out); an image larger than the EEPROM says by
// how much, and writes nothing.
Text BudgetLine(int64_t imageSize, int64_t eepromSize, int64_t pages = -1);

// The plain-words line below a "too large" error: how much is over, and the
// five largest entries.
Text OverBudgetDetail(int64_t imageSize, int64_t budget, std::vector<TEntrySize> entries);

// The site's entries in image order, by web name.
std::vector<TEntrySize> EntrySizes(const TSiteImage& site);

// Raises "Error: File data of N bytes does not fit a S byte EEPROM" when the
// image is larger than the EEPROM.
void CheckFitsEeprom(const TSiteImage& site, int64_t eepromSize);

// The same error for an image too large for any EEPROM, so it names the size
// given rather than the table's limit.
[[noreturn]] void ThrowOverEeprom(const EFileDataTooLarge& tooLarge, int64_t eepromSize);
