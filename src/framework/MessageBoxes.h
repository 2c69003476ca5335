#pragma once

#include "framework/Text.h"

enum class TMsgDlgType { Error, Information };

// Where the tool's boxes go. The window puts modal dialogs behind this seam;
// tests put a recorder, so no test ever waits on a box.
class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // Error box (title "Error") or information box (title "Information"), one "OK".
    virtual void MessageDlg(TMsgDlgType type, const Text& text) = 0;
    // The box that shows an exception which escaped a handler; text is final.
    virtual void StandardErrorBox(const Text& text) = 0;
};

// Installs the boxes in use (nullptr: the default, which writes to stderr)
// and returns the ones installed before.
TMessageBoxes* SetMessageBoxes(TMessageBoxes* boxes);

void ShowErrorBox(const Text& text);
void ShowInformationBox(const Text& text);
// Shows an escaped exception's message in the standard error box.
void ShowException(const Text& message);

// The message as the standard error box shows it: a "." appended when it is
// not empty and its last byte sorts after ".".
Text StandardErrorText(const Text& message);
