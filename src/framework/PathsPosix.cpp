#include "framework/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

Text RealPath(const Text& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    Text result = resolved;
    std::free(resolved);
    return result;
}

std::optional<Text> LinkTarget(const Text& path)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0)
        return std::nullopt;
    if (static_cast<size_t>(n) == sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return Text(target, static_cast<size_t>(n));
}

bool IsAbsolutePath(std::string_view path)
{
    return path.starts_with('/');
}

Text FolderOf(const Text& path)
{
    const size_t slash = path.rfind('/');
    if (slash == Text::npos)
        return ".";
    return slash == 0 ? Text("/") : path.substr(0, slash);
}

std::string_view BaseName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Text ShownPath(const Text& path)
{
    return path;
}
