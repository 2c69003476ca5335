#include "support/TSearchPath.h"

#include <cstdlib>

TSearchPath::TSearchPath(const Text& folder)
    : FOld(std::getenv("PATH") ? std::getenv("PATH") : "")
{
    ::setenv("PATH", folder.c_str(), 1);
}

TSearchPath::~TSearchPath()
{
    ::setenv("PATH", FOld.c_str(), 1);
}
