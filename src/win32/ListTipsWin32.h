#pragma once

#include "framework/Text.h"

#include <functional>
#include <map>
#include <string>
#include <windows.h>

// The window's tooltips, over a control or the list box's line under the
// mouse; each asks for its text when it shows.
class TListTips {
public:
    TListTips() = default;
    ~TListTips();
    TListTips(const TListTips&) = delete;
    TListTips& operator=(const TListTips&) = delete;

    void Create(HWND owner);
    void AddControl(HWND control, std::function<Text()> text);
    void AddList(HWND list, std::function<Text(int line)> text);
    // Answers the tooltip's request for a text; false for other notices.
    bool Notify(NMHDR* header);
    // The text a tool shows when the mouse is at point (client coordinates).
    Text TextAt(HWND control, POINT point) const;

private:
    struct TTool {
        std::function<Text()> Whole;
        std::function<Text(int)> Line;
        int Shown = -1; // the line whose tip shows now
    };
    static LRESULT CALLBACK ListProc(
        HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    void Add(HWND control);

    HWND FOwner = nullptr;
    HWND FTip = nullptr;
    std::map<HWND, TTool> FTools;
    std::wstring FShown; // the tooltip reads the text after Notify returns
};
