#include "image/LoadTime.h"

#include <algorithm>
#include <string>

int64_t LoadPages(int64_t imageSize, int64_t eepromSize)
{
    const int64_t pages = (imageSize + LoadPageSize - 1) / LoadPageSize + 1;
    return eepromSize > 0 ? std::min(pages, eepromSize / LoadPageSize) : pages;
}

int64_t LoadMicroseconds(int64_t pages)
{
    return ProbeMicroseconds + pages * PageMicroseconds;
}

Text LoadSeconds(int64_t pages)
{
    const int64_t tenths = LoadMicroseconds(pages) / 100000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

int64_t EntryPages(int64_t bytes)
{
    return (bytes + LoadPageSize - 1) / LoadPageSize;
}

Text EntrySeconds(int64_t bytes)
{
    const int64_t hundredths = EntryPages(bytes) * PageMicroseconds / 10000;
    const int64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

Text LoadText(int64_t pages)
{
    return std::to_string(pages) + (pages == 1 ? " page, " : " pages, ") + LoadSeconds(pages);
}
