#include "window/WindowWords.h"

// The installer's Start-menu entries start the window in Documents\Tavo.
Text UnwritableAdvice()
{
    return "start Tavo Send from the Start menu, or from a folder you can write";
}

// Windows has no man: the packages carry the pages as HTML.
Text ManualPointer()
{
    return "see manual\\tavosend.html and manual\\tavo.html beside tavosend.exe";
}
