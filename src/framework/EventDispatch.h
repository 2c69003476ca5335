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

// Runs a handler and returns the report of an exception that escaped it,
// nothing when none did. The one place that decides what an escaped failure
// says, for the window and the command line alike.
std::optional<TErrorReport> EscapedError(const std::function<void()>& handler);
