#pragma once

#include "framework/Text.h"

#include <functional>
#include <optional>

// Where a folder's place is read from: this process's environment, or in a
// test a table of its own, so that no test changes the process's.
using TEnvironment = std::function<std::optional<Text>(const char* name)>;

// This process's value of name (UTF-8 on Windows); none when it is unset.
std::optional<Text> ProcessVariable(const char* name);
