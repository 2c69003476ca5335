#pragma once

#include "framework/Text.h"

// part, times over: long names, deep paths and bodies for tests and benchmarks.
inline Text Repeated(const Text& part, size_t times)
{
    Text text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += part;
    return text;
}
