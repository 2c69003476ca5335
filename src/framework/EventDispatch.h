#pragma once

#include "framework/Text.h"

#include <functional>
#include <optional>

// What an escaped failure says: its message and, below it, an explanation
// (empty when there is none).
struct TErrorReport {
    Text Message;
    Text Detail;
};

// Runs a handler and returns the report of an exception that escaped it: the
// one place that decides what an escaped failure says.
std::optional<TErrorReport> EscapedError(const std::function<void()>& handler);
