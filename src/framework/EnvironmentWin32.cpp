#include "framework/Environment.h"

#include "framework/WideTextWin32.h"

#include <windows.h>

std::optional<Text> ProcessVariable(const char* name)
{
    const std::wstring wideName = Widen(name);
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD size = ::GetEnvironmentVariableW(
            wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (size == 0)
            return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt
                                                              : std::optional<Text>(Text());
        if (size < value.size()) {
            value.resize(size);
            return Narrow(value);
        }
        value.resize(size); // the size asked for, its terminator counted
    }
}
