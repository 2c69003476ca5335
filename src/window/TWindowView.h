#pragma once

#include "framework/Text.h"
#include "window/WindowDesign.h"

#include <vector>

// The two fields the user types into.
enum class TField { Root, Port };

// The boxes the window shows; Warning tells what a build gave up, and
// StandardError an exception that escaped a handler.
enum class TBoxKind { Error, Information, Warning, StandardError };

enum class TCursor { Normal, Hourglass };

// One line of DisplayList: what it shows, and its tooltip (the whole line,
// which the narrow list cuts).
struct TListLine {
    Text Line;
    Text Tooltip;
};

// One choice of the Port list; the tooltip may be empty.
struct TPortChoice {
    Text Name;
    Text Tooltip;
};

// What the form needs of the window on screen (Qt, Win32, or a test's
// recorder); texts are UTF-8 bytes, converted only to display.
class TWindowView {
public:
    virtual ~TWindowView() = default;

    virtual void SetCaption(const Text& caption) = 0;

    virtual void SetFieldText(TField field, const Text& text) = 0;
    virtual Text FieldText(TField field) const = 0;

    // DisplayList: emptied, then lines appended in order.
    virtual void ClearLines() = 0;
    virtual void AddLines(const std::vector<TListLine>& lines) = 0;

    // Any control's tooltip; an empty text removes it.
    virtual void SetTooltip(TControl control, const Text& tooltip) = 0;
    virtual void SetEnabled(TControl control, bool enabled) = 0;

    // ProgressBar's range is 0..max.
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;

    // Replaces the Port list's choices; the text in the field stays.
    virtual void SetPortChoices(const std::vector<TPortChoice>& choices) = 0;

    // A modal box with one "OK" (Enter and Esc close it too); detail, when not
    // empty, is the plain-words paragraph below the text. Returns once closed.
    virtual void ShowBox(TBoxKind kind, const Text& text, const Text& detail) = 0;

    virtual void SetCursor(TCursor cursor) = 0;

    // Handles what is pending (repaint, clicks, a close) and returns whether
    // the application is terminating.
    virtual bool ProcessMessages() = 0;
};
