#pragma once

#include "window/TWindowView.h"

#include <windows.h>

// The window's boxes as system message boxes, modal to owner: the kind's
// title and icon, the text, the plain-words paragraph below it, one "OK".
void ShowMessageBox(HWND owner, TBoxKind kind, const Text& text, const Text& detail);

// The application's title: the program's file name without ".exe", which the
// standard error box carries as its caption.
Text ApplicationTitle();
