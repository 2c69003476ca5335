#pragma once

#include "framework/Text.h"

#include <functional>
#include <optional>

// Runs a handler and returns the message of an exception that escaped it,
// nothing when none did. The one place that decides what an escaped failure
// says, for the window and the command line alike.
std::optional<Text> EscapedError(const std::function<void()>& handler);

// Runs one event handler the way the application dispatches events: an
// exception that escapes is shown in the standard error box, the rest of
// the handler is skipped and the program goes on.
void DispatchEvent(const std::function<void()>& handler) noexcept;
