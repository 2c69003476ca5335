#pragma once

#include "framework/Text.h"

#include <string_view>

// The temporaries of whole-file writes in progress. A signal that ends the
// program mid-write would leave one beside the output, and the next scan of
// that folder would pack it; so they are held here, where a signal handler
// can remove them without taking a lock or memory.

// Holds path until Release; a path too long to hold, or more writes at once
// than there is room for, are not held (they stay as before).
void HoldTemporary(const Text& path) noexcept;
void ReleaseTemporary(const Text& path) noexcept;

// Removes every temporary held; async-signal-safe on POSIX.
void RemoveHeldTemporaries() noexcept;
// Calls action on each path held; async-signal-safe.
void ForEachHeldTemporary(void (*action)(const char* path)) noexcept;

// While one lives, SIGINT, SIGTERM and SIGHUP (on Windows: closing the
// console, logging off, shutting down) end the program as they would, once
// the temporaries held are removed; when it goes, the handlers
// that were there before are back (a command run in-process, in a test,
// leaves the process as it found it). One at a time.
class TTemporaryCleanup {
public:
    TTemporaryCleanup();
    ~TTemporaryCleanup();
    TTemporaryCleanup(const TTemporaryCleanup&) = delete;
    TTemporaryCleanup& operator=(const TTemporaryCleanup&) = delete;
};

// Whether name is one a temporary for a file named base takes beside it.
bool IsTemporaryFor(std::string_view name, std::string_view base);
