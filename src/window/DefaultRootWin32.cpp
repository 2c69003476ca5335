#include "window/WindowDesign.h"

// The folder the tool has always offered on Windows.
const char* WindowDesign::DefaultRoot()
{
    return "c:\\temp\\html";
}
