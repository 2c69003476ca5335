#pragma once

#include "framework/Environment.h"

#include <map>

// An environment of these variables alone, for what reads its folders from
// one: the test's process keeps its own.
inline TEnvironment Variables(std::map<Text, Text> values)
{
    return [values = std::move(values)](const char* name) -> std::optional<Text> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<Text>(found->second);
    };
}
