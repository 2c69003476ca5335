#include "framework/TwoHexDigits.h"

Text TwoHexDigits(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return Text { digits[(value >> 4) & 0xF], digits[value & 0xF] };
}
