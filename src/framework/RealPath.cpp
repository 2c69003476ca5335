#include "framework/RealPath.h"

#include <climits>
#include <cstdlib>

Text RealPath(const Text& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    Text result = resolved;
    std::free(resolved);
    return result;
}
