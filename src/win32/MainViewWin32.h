#pragma once

#include "win32/ListTipsWin32.h"
#include "window/TWindowView.h"

#include <array>
#include <functional>
#include <windows.h>

class TMainForm;

// The window in plain Win32 controls at the design's pixels scaled by DPI;
// it hands the user's actions to the form and shows what the form sets.
class TMainView : public TWindowView {
public:
    // Makes the window and its controls, hidden; Show() shows it.
    TMainView();
    ~TMainView() override;
    TMainView(const TMainView&) = delete;
    TMainView& operator=(const TMainView&) = delete;

    // Where clicks and the rest go; the form is made after the view.
    void SetForm(TMainForm* form) { FForm = form; }
    void Show(int showCommand);
    // Runs the message loop until the window is gone; returns its exit code.
    int Run();

    HWND Window() const { return FWindow; }
    HWND Control(TControl control) const { return FControls[static_cast<size_t>(control)]; }
    int Dpi() const { return FDpi; }
    // The tooltip a control shows, that of a Port choice, and what a tip
    // would say with the mouse at a point of a control (client coordinates).
    Text TooltipOf(TControl control) const;
    Text PortChoiceTooltip(int index) const;
    Text TooltipAt(HWND control, POINT point) const { return FTips.TextAt(control, point); }

    // Where boxes go: MessageBoxW, or a test's recorder.
    std::function<void(TBoxKind, const Text&, const Text&)> Boxes;

    void SetCaption(const Text& caption) override;
    void SetFieldText(TField field, const Text& text) override;
    Text FieldText(TField field) const override;
    void ClearLines() override;
    void AddLines(const std::vector<TListLine>& lines) override;
    void SetTooltip(TControl control, const Text& tooltip) override;
    void SetEnabled(TControl control, bool enabled) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    void SetPortChoices(const std::vector<TPortChoice>& choices) override;
    void ShowBox(TBoxKind kind, const Text& text, const Text& detail) override;
    void SetCursor(TCursor cursor) override;
    bool ProcessMessages() override;

private:
    // The id of a control's WM_COMMAND notices; clear of IDOK and IDCANCEL.
    static int ControlId(TControl control) { return 100 + static_cast<int>(control); }
    // A fixed single border, the system menu and a minimise button.
    static constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // The Port field scrolled back to its text's start.
    void ShowPortStart();
    void Command(int id, int code);
    void Click(TControl button);
    void Close();
    void Dispatch(MSG& msg);

    // Layout at a DPI: the font, every control's place and the client area;
    // at (left, top) when the window moves to another monitor.
    void LayOut(int dpi, const RECT* suggested = nullptr);
    void SizeClientArea(const RECT* suggested);
    static void FitComboHeight(HWND combo, int height);
    int Scale(int length) const;

    HWND FWindow = nullptr;
    std::array<HWND, 7> FControls {};
    HFONT FFont = nullptr;
    HWND FFocus = nullptr; // where the focus goes when the window is activated
    int FDpi = 96;
    TMainForm* FForm = nullptr;
    TListTips FTips;
    std::array<Text, 7> FControlTips;
    std::vector<Text> FLineTips;
    std::vector<Text> FPortTips;
    bool FBusy = false;
    bool FTerminating = false;
    int FHandlers = 0; // handlers running now; a close waits for them
    bool FCloseWhenIdle = false;
};
