#pragma once

#include <functional>

// Runs one event handler the way the application dispatches events: an
// exception that escapes is shown in the standard error box, the rest of
// the handler is skipped and the program goes on.
void DispatchEvent(const std::function<void()>& handler) noexcept;
