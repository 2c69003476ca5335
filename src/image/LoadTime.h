#pragma once

#include "framework/Text.h"

#include <cstdint>

// What a load costs on the line, which the board paces exactly: it
// acknowledges nothing, so each page is its command, address and 32 bytes
// at 57,600 baud and the board's 20 ms to program it, and the probe waits
// for its answer once.
constexpr int64_t PageMicroseconds = 26080;
constexpr int64_t ProbeMicroseconds = 100000;
constexpr int64_t LoadPageSize = 32;

// The pages a load of an image writes by default: the image's own and one
// of zeros behind it, no more than the EEPROM holds (eepromSize <= 0: no limit).
int64_t LoadPages(int64_t imageSize, int64_t eepromSize = 0);

// A load of so many pages, probe included, in microseconds.
int64_t LoadMicroseconds(int64_t pages);

// "6.1 s": tenths of a second, cut rather than rounded, so a figure
// never claims a load is longer than the line's own pace makes it.
Text LoadSeconds(int64_t pages);

// The pages one entry of so many bytes takes, for a per-file figure.
int64_t EntryPages(int64_t bytes);
// "0.26": the seconds those pages take on the line, in hundredths, cut.
Text EntrySeconds(int64_t bytes);

// "233 pages, 6.1 s".
Text LoadText(int64_t pages);
