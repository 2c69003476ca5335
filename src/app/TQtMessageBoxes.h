#pragma once

#include "framework/MessageBoxes.h"

// The tool's boxes as modal Qt dialogs.
class TQtMessageBoxes : public TMessageBoxes {
public:
    void MessageDlg(TMsgDlgType type, const Text& text, const Text& detail) override;
    void StandardErrorBox(const Text& text, const Text& detail) override;
};
