#include "win32/ListTipsWin32.h"

#include "framework/WideTextWin32.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// Wider tips wrap; port tips are two lines by design.
constexpr int TipWidth = 600;

int LineAt(HWND list, POINT point)
{
    const LRESULT hit = ::SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) != 0) // outside every line
        return -1;
    return static_cast<int>(LOWORD(hit));
}

} // namespace

// The window may have taken its controls and the tip with it already.
TListTips::~TListTips()
{
    for (auto& [control, tool] : FTools)
        if (tool.Line && ::IsWindow(control))
            ::RemoveWindowSubclass(control, ListProc, 0);
    if (FTip && ::IsWindow(FTip))
        ::DestroyWindow(FTip);
}

void TListTips::Create(HWND owner)
{
    FOwner = owner;
    FTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, TipWidth);
}

void TListTips::Add(HWND control)
{
    TTTOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = FOwner; // a dropdown list has no parent of ours
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TListTips::AddControl(HWND control, std::function<Text()> text)
{
    FTools[control].Whole = std::move(text);
    Add(control);
}

void TListTips::AddList(HWND list, std::function<Text(int line)> text)
{
    FTools[list].Line = std::move(text);
    Add(list);
    ::SetWindowSubclass(list, ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

// A move onto another line takes the old line's tip down; the next pause
// shows the new line's.
LRESULT CALLBACK TListTips::ListProc(
    HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    if (message == WM_MOUSEMOVE) {
        auto& tips = *reinterpret_cast<TListTips*>(self);
        TTool& tool = tips.FTools[list];
        const int line = LineAt(list, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
        if (line != tool.Shown) {
            tool.Shown = line;
            ::SendMessageW(tips.FTip, TTM_POP, 0, 0);
        }
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

Text TListTips::TextAt(HWND control, POINT point) const
{
    const auto found = FTools.find(control);
    if (found == FTools.end())
        return {};
    if (found->second.Whole)
        return found->second.Whole();
    const int line = LineAt(control, point);
    return line < 0 ? Text() : found->second.Line(line);
}

bool TListTips::Notify(NMHDR* header)
{
    if (header->hwndFrom != FTip || header->code != TTN_GETDISPINFOW)
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const HWND control = reinterpret_cast<HWND>(header->idFrom);
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(control, &point);
    FShown = Widen(TextAt(control, point));
    info->lpszText = FShown.data();
    return true;
}
