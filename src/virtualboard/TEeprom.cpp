#include "virtualboard/TEeprom.h"

void TEeprom::Write(unsigned address, const void* data, int count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t size = FBytes.size();
    for (int i = 0; i < count; ++i)
        FBytes[(address + static_cast<unsigned>(i)) % size] = bytes[i];
}
