#include "support/TSearchPath.h"

#include "framework/WideTextWin32.h"

#include <windows.h>

namespace {

Text PathNow()
{
    const DWORD size = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(::GetEnvironmentVariableW(L"PATH", path.data(), size));
    return Narrow(path);
}

} // namespace

TSearchPath::TSearchPath(const Text& folder)
    : FOld(PathNow())
{
    ::SetEnvironmentVariableW(L"PATH", Widen(folder).c_str());
}

TSearchPath::~TSearchPath()
{
    ::SetEnvironmentVariableW(L"PATH", Widen(FOld).c_str());
}
