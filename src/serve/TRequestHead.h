#pragma once

#include "framework/Text.h"

#include <cstddef>
#include <optional>

// The head of one HTTP request, gathered as its bytes arrive, at most Limit
// bytes.
class TRequestHead {
public:
    static constexpr size_t Limit = 8192;
    enum class TState { Incomplete, Complete, TooLong };

    // Adds received bytes; bytes after the head's empty line are ignored.
    TState Feed(const void* data, size_t count);
    TState State() const { return FState; }
    const Text& Bytes() const { return FBytes; }

private:
    Text FBytes;
    TState FState = TState::Incomplete;
};

// The method and the path without its query of a head's request line
// (absolute form too); false when malformed.
bool ParseRequestLine(const Text& head, Text& method, Text& path);

// The value of a head's one Host field, without the blanks around it;
// nothing when the head has none or more than one.
std::optional<Text> HostField(const Text& head);
