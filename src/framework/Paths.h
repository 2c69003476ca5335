#pragma once

#include "framework/Text.h"

#include <optional>
#include <string_view>

// Paths are byte strings, UTF-8 on Windows, where "\" and "/" both
// separate, and a path may begin with a drive ("C:") or "\\server\share".

// The absolute path with links, "." and ".." resolved (empty, errno set, when
// it cannot be); "/" separators on Windows too, so prefix tests agree.
Text RealPath(const Text& path);

// Where a symbolic link leads, as written; none when path is no link or
// cannot be read (errno then says why).
std::optional<Text> LinkTarget(const Text& path);

// Whether path starts at a root rather than at the current folder.
bool IsAbsolutePath(std::string_view path);

// The folder part of a path: "." for a bare name, "/" for one in the root.
Text FolderOf(const Text& path);

// The name after the last separator, the whole path when there is none.
std::string_view BaseName(std::string_view path);

// path as messages show it: with this system's separator ("\" on Windows,
// where the scan joins names with "/").
Text ShownPath(const Text& path);
