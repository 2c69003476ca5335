#include "framework/Hex2.h"

Text Hex2(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return Text { digits[(value >> 4) & 0xF], digits[value & 0xF] };
}
