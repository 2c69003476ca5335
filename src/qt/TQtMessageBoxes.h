#pragma once

#include "framework/MessageBoxes.h"
#include "window/TWindowView.h"

// One of the window's boxes as a modal Qt dialog: "Error", "Information" and
// "Warning" by kind, the standard error box under the application's title.
void ShowQtBox(TBoxKind kind, const Text& text, const Text& detail);

// The framework's boxes (an exception that escapes the window) the same way.
class TQtMessageBoxes : public TMessageBoxes {
public:
    void MessageDlg(TMsgDlgType type, const Text& text, const Text& detail) override;
    void StandardErrorBox(const Text& text, const Text& detail) override;
};
