#include "win32/MainViewWin32.h"

#include "framework/WideTextWin32.h"
#include "win32/BoxesWin32.h"

#include <commctrl.h>

namespace {

constexpr wchar_t ClassName[] = L"TavoSendWindow";

void RegisterWindowClass(WNDPROC proc)
{
    static bool registered = false;
    if (registered)
        return;
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    // The program's own icon, when its resources are linked in.
    windowClass.hIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
        ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    ::RegisterClassExW(&windowClass);
    registered = true;
}

struct TControlKind {
    const wchar_t* ClassName;
    DWORD Style;
    DWORD ExStyle;
};

TControlKind KindOf(TControl control)
{
    switch (control) {
    case TControl::DisplayList:
        // Exactly the design's height, not a whole number of lines.
        return { WC_LISTBOXW, WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
            WS_EX_CLIENTEDGE };
    case TControl::ProgressBar:
        return { PROGRESS_CLASSW, 0, 0 };
    case TControl::Port:
        return { WC_COMBOBOXW, WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0 };
    case TControl::Root:
        return { WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE };
    default:
        // No button is the default: Enter and Esc start nothing.
        return { WC_BUTTONW, BS_PUSHBUTTON, 0 };
    }
}

// The tooltip of a line, or none past the lines.
Text LineTip(const std::vector<Text>& tips, int line)
{
    return line >= 0 && line < static_cast<int>(tips.size()) ? tips[static_cast<size_t>(line)]
                                                             : Text();
}

// Scrolls a field, or a combo box's field, back to the text's start: a long
// name's first part tells most, and the narrow field would show its end.
void ShowTextStart(HWND field)
{
    COMBOBOXINFO combo {};
    combo.cbSize = sizeof combo;
    const HWND edit = ::GetComboBoxInfo(field, &combo) && combo.hwndItem ? combo.hwndItem : field;
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

} // namespace

TMainView::TMainView()
{
    RegisterWindowClass(WindowProc);
    FWindow
        = ::CreateWindowExW(0, ClassName, L"", Style, CW_USEDEFAULT, 0, WindowDesign::ClientWidth,
            WindowDesign::ClientHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    CreateControls();
    LayOut(static_cast<int>(::GetDpiForWindow(FWindow)));
}

TMainView::~TMainView()
{
    // The controls go with the window, and only then their font.
    if (FWindow)
        ::DestroyWindow(FWindow);
    if (FFont)
        ::DeleteObject(FFont);
}

void TMainView::CreateControls()
{
    // Made in tab order: the order of creation is the order Tab follows.
    for (const TControlDesign& design : WindowDesign::Controls) {
        const TControlKind kind = KindOf(design.Control);
        const DWORD tabStop = design.TabStop ? WS_TABSTOP : 0;
        FControls[static_cast<size_t>(design.Control)]
            = ::CreateWindowExW(kind.ExStyle, kind.ClassName, Widen(design.Caption).c_str(),
                WS_CHILD | WS_VISIBLE | tabStop | kind.Style, 0, 0, design.Width, design.Height,
                FWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(design.Control))),
                ::GetModuleHandleW(nullptr), nullptr);
    }
    FTips.Create(FWindow);
    FTips.AddControl(Control(TControl::Root), [this] { return TooltipOf(TControl::Root); });
    COMBOBOXINFO combo {};
    combo.cbSize = sizeof combo;
    ::GetComboBoxInfo(Control(TControl::Port), &combo);
    FTips.AddControl(Control(TControl::Port), [this] { return TooltipOf(TControl::Port); });
    FTips.AddControl(combo.hwndItem, [this] { return TooltipOf(TControl::Port); });
    FTips.AddList(combo.hwndList, [this](int line) { return PortChoiceTooltip(line); });
    FTips.AddList(
        Control(TControl::DisplayList), [this](int line) { return LineTip(FLineTips, line); });
    FFocus = Control(TControl::DisplayList);
}

void TMainView::Show(int showCommand)
{
    ::ShowWindow(FWindow, showCommand);
    ::UpdateWindow(FWindow);
    ::SetFocus(FFocus);
}

Text TMainView::TooltipOf(TControl control) const
{
    return FControlTips[static_cast<size_t>(control)];
}

Text TMainView::PortChoiceTooltip(int index) const
{
    return LineTip(FPortTips, index);
}

void TMainView::SetCaption(const Text& caption)
{
    ::SetWindowTextW(FWindow, Widen(caption).c_str());
}

void TMainView::SetFieldText(TField field, const Text& text)
{
    const HWND control = Control(field == TField::Root ? TControl::Root : TControl::Port);
    ::SetWindowTextW(control, Widen(text).c_str());
    ShowTextStart(control);
}

void TMainView::ShowPortStart()
{
    ShowTextStart(Control(TControl::Port));
}

Text TMainView::FieldText(TField field) const
{
    const HWND control = Control(field == TField::Root ? TControl::Root : TControl::Port);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void TMainView::ClearLines()
{
    ::SendMessageW(Control(TControl::DisplayList), LB_RESETCONTENT, 0, 0);
    FLineTips.clear();
}

void TMainView::AddLines(const std::vector<TListLine>& lines)
{
    const HWND list = Control(TControl::DisplayList);
    // One repaint for the whole list, not one per line.
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (const TListLine& line : lines) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line.Line).c_str()));
        FLineTips.push_back(line.Tooltip);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void TMainView::SetTooltip(TControl control, const Text& tooltip)
{
    FControlTips[static_cast<size_t>(control)] = tooltip;
}

void TMainView::SetEnabled(TControl control, bool enabled)
{
    ::EnableWindow(Control(control), enabled ? TRUE : FALSE);
}

void TMainView::SetProgressMax(int max)
{
    ::SendMessageW(Control(TControl::ProgressBar), PBM_SETRANGE32, 0, max);
}

void TMainView::SetProgressPosition(int position)
{
    ::SendMessageW(Control(TControl::ProgressBar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TMainView::SetPortChoices(const std::vector<TPortChoice>& choices)
{
    const Text typed = FieldText(TField::Port);
    const HWND port = Control(TControl::Port);
    ::SendMessageW(port, CB_RESETCONTENT, 0, 0);
    FPortTips.clear();
    for (const TPortChoice& choice : choices) {
        ::SendMessageW(port, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(choice.Name).c_str()));
        FPortTips.push_back(choice.Tooltip);
    }
    SetFieldText(TField::Port, typed);
}

void TMainView::ShowBox(TBoxKind kind, const Text& text, const Text& detail)
{
    if (Boxes)
        Boxes(kind, text, detail);
    else
        ShowMessageBox(FWindow, kind, text, detail);
}

void TMainView::SetCursor(TCursor cursor)
{
    FBusy = cursor == TCursor::Hourglass;
    ::SetCursor(
        ::LoadCursorW(nullptr, MAKEINTRESOURCEW(FBusy ? 32514 : 32512))); // IDC_WAIT, IDC_ARROW
    if (!FBusy) {
        // The control under the mouse puts its own cursor back.
        POINT point;
        if (::GetCursorPos(&point))
            ::SetCursorPos(point.x, point.y);
    }
}
