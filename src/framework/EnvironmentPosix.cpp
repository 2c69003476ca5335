#include "framework/Environment.h"

#include <cstdlib>

std::optional<Text> ProcessVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<Text>(value) : std::nullopt;
}
