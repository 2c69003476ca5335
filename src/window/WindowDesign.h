#pragma once

#include <array>
#include <cstddef>

// The one window as designed, in client pixels at 96 dpi (a 13-pixel font);
// every view builds its controls from this table.

enum class TControl { DisplayList, Button1, Button2, Button3, ProgressBar, Port, Root };

struct TControlDesign {
    TControl Control;
    const char* Name; // the member's name, for messages and tests
    int Left;
    int Top;
    int Width;
    int Height;
    int TabOrder; // DisplayList first; the progress bar is never a tab stop
    bool TabStop;
    const char* Caption; // the buttons' captions, empty for the rest
};

namespace WindowDesign {

inline constexpr const char* Caption = "Tavo Send";
// What the caption says when the window builds the browser's image.
inline constexpr const char* WebCaption = "Tavo Send (--web)";
inline constexpr int ClientWidth = 318;
inline constexpr int ClientHeight = 324;
inline constexpr const char* FontName = "MS Sans Serif";
inline constexpr int FontPixelHeight = 11; // the character height
inline constexpr int DesignTextHeight = 13; // places scale by the real one over this
inline constexpr int DesignDpi = 96;

// The folder Root starts with: /tmp/html on Linux, c:\temp\html on Windows.
const char* DefaultRoot();
inline constexpr std::array<const char*, 4> PortChoices = { "Com1", "Com2", "Com3", "Com4" };
inline constexpr const char* DefaultPort = "Com2";
inline constexpr int ProgressMax = 100;

// In tab order.
inline constexpr std::array<TControlDesign, 7> Controls = { {
    { TControl::DisplayList, "DisplayList", 48, 80, 217, 201, 0, true, "" },
    { TControl::Button1, "Button1", 40, 48, 75, 25, 1, true, "Find Files" },
    { TControl::Button2, "Button2", 120, 48, 75, 25, 2, true, "Build Data" },
    { TControl::Button3, "Button3", 200, 48, 75, 25, 3, true, "Send Data" },
    { TControl::ProgressBar, "ProgressBar", 48, 288, 217, 16, 4, false, "" },
    { TControl::Port, "Port", 196, 8, 77, 21, 5, true, "" },
    { TControl::Root, "Root", 42, 8, 135, 21, 6, true, "" },
} };

// The design of one control.
constexpr const TControlDesign& Design(TControl control)
{
    return Controls[static_cast<size_t>(control)];
}

// A design length on a screen whose font is textHeight pixels high, rounded
// to the nearest pixel as the Windows dialog units are.
constexpr int Scaled(int length, int textHeight)
{
    return (length * textHeight + DesignTextHeight / 2) / DesignTextHeight;
}

} // namespace WindowDesign
