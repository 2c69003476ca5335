#pragma once

#include "framework/Text.h"

enum class TMsgDlgType { Error, Information };

// Where the tool's boxes go. The window puts modal dialogs behind this seam;
// tests put a recorder, so no test ever waits on a box.
class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // Error box (title "Error") or information box (title "Information"), one
    // "OK"; detail (may be empty) is the explanation shown below the text.
    virtual void MessageDlg(TMsgDlgType type, const Text& text, const Text& detail) = 0;
    // The box that shows an exception which escaped a handler; text is final,
    // detail (may be empty) is the explanation shown below it.
    virtual void StandardErrorBox(const Text& text, const Text& detail) = 0;
};

// Installs the boxes in use (nullptr: the default, which writes to stderr)
// and returns the ones installed before.
TMessageBoxes* SetMessageBoxes(TMessageBoxes* boxes);

// Shows an escaped exception's message, and its explanation when it has one,
// in the standard error box, each as ShownText gives it with its newlines kept.
void ShowException(const Text& message, const Text& detail = {});

// The message as the standard error box shows it: a "." appended when it is
// not empty and its last byte sorts after ".".
Text StandardErrorText(const Text& message);
