#pragma once

#include "framework/Text.h"

#include <string_view>

// The temporaries of whole-file writes in progress, which a signal handler
// removes without a lock, so the next scan does not pack one.

// Holds path until Release; a path too long to hold, or more writes at once
// than there is room for, are not held (they stay as before).
void HoldTemporary(const Text& path) noexcept;
void ReleaseTemporary(const Text& path) noexcept;

// Removes every temporary held; async-signal-safe on POSIX.
void RemoveHeldTemporaries() noexcept;
// Calls action on each path held; async-signal-safe.
void ForEachHeldTemporary(void (*action)(const char* path)) noexcept;

// While one lives, a signal that ends the program removes the temporaries
// first; when it goes, the old handlers are back. One at a time.
class TTemporaryCleanup {
public:
    TTemporaryCleanup();
    ~TTemporaryCleanup();
    TTemporaryCleanup(const TTemporaryCleanup&) = delete;
    TTemporaryCleanup& operator=(const TTemporaryCleanup&) = delete;
};

// Whether name is one a temporary for a file named base takes beside it.
bool IsTemporaryFor(std::string_view name, std::string_view base);
