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

// The plain-words line below a "too large" error: how much is over and the
// five largest entries, "70,123 bytes, 4,587 over 65,536; largest: /app.js
// 30,211, /style.css 12,004, ...".
Text OverBudgetDetail(int64_t imageSize, int64_t budget, std::vector<TEntrySize> entries);

// The site's entries in image order, by web name.
std::vector<TEntrySize> EntrySizes(const TSiteImage& site);

// Raises "Error: File data of N bytes does not fit a S byte EEPROM", as a
// board would refuse it, with OverBudgetDetail as its detail, when the
// image is larger than an EEPROM of eepromSize bytes.
void CheckFitsEeprom(const TSiteImage& site, int64_t eepromSize);

// The same error for an image the builder found too large for any EEPROM,
// held against the one named (its planned size and entries), so it names
// that size rather than the table's limit; a plan it lacks raises it as it is.
[[noreturn]] void ThrowOverEeprom(const EFileDataTooLarge& tooLarge, int64_t eepromSize);
