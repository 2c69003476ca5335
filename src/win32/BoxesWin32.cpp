#include "win32/BoxesWin32.h"

#include "framework/WideTextWin32.h"
#include "window/WindowTexts.h"

#include <string>

void ShowMessageBox(HWND owner, TBoxKind kind, const Text& text, const Text& detail)
{
    UINT icon = MB_ICONERROR;
    if (kind == TBoxKind::Information)
        icon = MB_ICONINFORMATION;
    else if (kind == TBoxKind::Warning)
        icon = MB_ICONWARNING;
    const Text title = kind == TBoxKind::StandardError ? ApplicationTitle() : BoxTitle(kind);
    // Enter and Esc close a box whose one button is "OK"; the box is modal to
    // the window so that it takes no input meanwhile.
    const Text body = detail.empty() ? text : text + "\n\n" + detail;
    ::MessageBoxW(owner, Widen(body).c_str(), Widen(title).c_str(), MB_OK | icon);
}

Text ApplicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = 0;
    while ((n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())))
        >= path.size())
        path.resize(path.size() * 2);
    path.resize(n);
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return Narrow(name);
}
