#include "win32/MainViewWin32.h"

#include "framework/WideTextWin32.h"
#include "window/TMainForm.h"

#include <commctrl.h>

namespace {

// Sent to itself when a Port choice was picked: the field shows the choice
// only once the combo box's notice has been handled.
constexpr UINT PortPicked = WM_APP + 1;

} // namespace

LRESULT CALLBACK TMainView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* view
            = static_cast<TMainView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        view->FWindow = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    auto* view = reinterpret_cast<TMainView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return view->Handle(message, wParam, lParam);
}

LRESULT TMainView::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case PortPicked:
        ShowPortStart();
        if (FForm)
            FForm->FieldChanged(TField::Port);
        return 0;
    case WM_NOTIFY:
        if (FTips.Notify(reinterpret_cast<NMHDR*>(lParam)))
            return 0;
        break;
    case WM_SETCURSOR:
        // The hourglass stays over every control while a download pumps
        // messages.
        if (FBusy) {
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514))); // IDC_WAIT
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // Focus comes back where it was; the first time, on the list.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (const HWND focus = ::GetFocus(); focus && ::IsChild(FWindow, focus))
                FFocus = focus;
        } else if (FFocus) {
            ::SetFocus(FFocus);
        }
        return 0;
    case WM_DPICHANGED:
        LayOut(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(FWindow, message, wParam, lParam);
}

void TMainView::Command(int id, int code)
{
    // IDOK and IDCANCEL, which the dialog keys send, are no control of ours.
    const int index = id - ControlId(TControl::DisplayList);
    if (!FForm || index < 0 || index >= static_cast<int>(FControls.size()))
        return;
    const auto control = static_cast<TControl>(index);
    switch (control) {
    case TControl::Button1:
    case TControl::Button2:
    case TControl::Button3:
        if (code == BN_CLICKED)
            Click(control);
        break;
    case TControl::Root:
        if (code == EN_CHANGE)
            FForm->FieldChanged(TField::Root);
        break;
    case TControl::Port:
        if (code == CBN_DROPDOWN)
            FForm->PortListOpens();
        else if (code == CBN_EDITCHANGE)
            FForm->FieldChanged(TField::Port);
        else if (code == CBN_SELCHANGE)
            ::PostMessageW(FWindow, PortPicked, 0, 0);
        break;
    default:
        break;
    }
}

void TMainView::Click(TControl button)
{
    ++FHandlers;
    FForm->Click(button);
    --FHandlers;
    if (FHandlers == 0 && FCloseWhenIdle)
        Close();
}

// Closing ends the application: a download that pumps messages sees the
// flag after its current page, and the window goes once the handler is
// done. It is destroyed with the view, after the form's FormDestroy.
void TMainView::Close()
{
    FTerminating = true;
    if (FForm)
        FForm->CloseRequested();
    if (FHandlers > 0) {
        FCloseWhenIdle = true;
        return;
    }
    FCloseWhenIdle = false;
    ::ShowWindow(FWindow, SW_HIDE);
    ::PostQuitMessage(0);
}

void TMainView::Dispatch(MSG& msg)
{
    // Tab and the arrow keys move between the controls as in a dialog.
    if (::IsDialogMessageW(FWindow, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

int TMainView::Run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        Dispatch(msg);
    return static_cast<int>(msg.wParam);
}

bool TMainView::ProcessMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The main loop still has to see it.
            FTerminating = true;
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        Dispatch(msg);
    }
    return FTerminating;
}

int TMainView::Scale(int length) const
{
    // The design's text height at this DPI, as a font of 8 points would have.
    return WindowDesign::Scaled(
        length, ::MulDiv(WindowDesign::DesignTextHeight, FDpi, WindowDesign::DesignDpi));
}

void TMainView::LayOut(int dpi, const RECT* suggested)
{
    FDpi = dpi;
    const HFONT old = FFont;
    FFont = ::CreateFontW(-::MulDiv(WindowDesign::FontPixelHeight, dpi, WindowDesign::DesignDpi), 0,
        0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
        Widen(WindowDesign::FontName).c_str());
    for (const TControlDesign& design : WindowDesign::Controls) {
        const HWND control = Control(design.Control);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
        int height = Scale(design.Height);
        // A combo box's height includes its open list.
        if (design.Control == TControl::Port)
            height *= 10;
        ::MoveWindow(
            control, Scale(design.Left), Scale(design.Top), Scale(design.Width), height, TRUE);
        if (design.Control == TControl::Port)
            FitComboHeight(control, Scale(design.Height));
    }
    if (old)
        ::DeleteObject(old);
    SizeClientArea(suggested);
    ::InvalidateRect(FWindow, nullptr, TRUE);
}

// The closed combo box is as high as its selection field, which follows the
// font: the field is set until the whole box has the design's height. The
// border around the field differs between systems (and Wine), so it is
// measured rather than assumed.
void TMainView::FitComboHeight(HWND combo, int height)
{
    auto field = static_cast<int>(::SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT box;
        ::GetWindowRect(combo, &box);
        const int off = height - (box.bottom - box.top);
        if (off == 0 || field + off <= 0)
            return;
        field += off;
        ::SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

void TMainView::SizeClientArea(const RECT* suggested)
{
    const int width = Scale(WindowDesign::ClientWidth);
    const int height = Scale(WindowDesign::ClientHeight);
    RECT frame { 0, 0, width, height };
    ::AdjustWindowRectExForDpi(&frame, Style, FALSE, 0, static_cast<UINT>(FDpi));
    const UINT move = suggested ? 0 : SWP_NOMOVE;
    const int left = suggested ? suggested->left : 0;
    const int top = suggested ? suggested->top : 0;
    ::SetWindowPos(FWindow, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOZORDER | SWP_NOACTIVATE | move);
    // The frame the system draws may differ from the one it computed (a
    // window manager's, under Wine): what counts is the client area.
    RECT client;
    ::GetClientRect(FWindow, &client);
    const int dx = width - client.right;
    const int dy = height - client.bottom;
    if (dx != 0 || dy != 0)
        ::SetWindowPos(FWindow, nullptr, 0, 0, frame.right - frame.left + dx,
            frame.bottom - frame.top + dy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}
