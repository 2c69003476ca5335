#pragma once

#include "framework/Text.h"

#include <optional>
#include <string_view>

// The absolute path with every link, "." and ".." resolved, as realpath
// gives it; empty when it cannot be resolved (errno then says why).
Text RealPath(const Text& path);

// Where a symbolic link leads, as it is written; none when path is no link
// or cannot be read (errno then says why: ENAMETOOLONG for a target longer
// than a path can be).
std::optional<Text> LinkTarget(const Text& path);

// The folder part of a path: "." for a bare name, "/" for one in the root.
Text FolderOf(const Text& path);

// The name after the last "/", the whole path when there is none.
std::string_view BaseName(std::string_view path);
