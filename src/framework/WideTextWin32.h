#pragma once

#include "framework/Text.h"

#include <string>

// Windows names files in UTF-16; our names are UTF-8 bytes. These convert at
// the system call, so everything above sees the same bytes as on Linux.

std::wstring Widen(const Text& text);
// Invalid UTF-16 (a lone surrogate) becomes U+FFFD, as a name must be text.
Text Narrow(const std::wstring& text);

// The name for a wide system call: absolute and "\\?\"-prefixed (paths past
// 260 characters), cleaned here so that "a.css " does not open "a.css".
std::wstring SystemPath(const Text& path);

// Sets errno to the nearest of a Windows error code, so that one
// SystemErrorText says what failed on both systems.
void SetErrnoFromWin32(unsigned long error) noexcept;
void SetErrnoFromLastError() noexcept;
