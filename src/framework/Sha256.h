#pragma once

#include "framework/Text.h"

#include <cstddef>

// The SHA-256 digest of bytes as 64 lower-case hex digits, as sha256sum
// prints it: what a log names an image by.
Text Sha256Hex(const void* data, size_t size);
