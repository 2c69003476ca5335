#include "support/TSearchPath.h"

#include "framework/Environment.h"
#include "framework/WideTextWin32.h"

#include <windows.h>

TSearchPath::TSearchPath(const Text& folder)
    : FOld(ProcessVariable("PATH").value_or(Text()))
{
    ::SetEnvironmentVariableW(L"PATH", Widen(folder).c_str());
}

TSearchPath::~TSearchPath()
{
    ::SetEnvironmentVariableW(L"PATH", Widen(FOld).c_str());
}
