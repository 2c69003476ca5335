#include "support/TSearchPath.h"

#include "framework/Environment.h"

#include <cstdlib>

TSearchPath::TSearchPath(const Text& folder)
    : FOld(ProcessVariable("PATH").value_or(Text()))
{
    ::setenv("PATH", folder.c_str(), 1);
}

TSearchPath::~TSearchPath()
{
    ::setenv("PATH", FOld.c_str(), 1);
}
