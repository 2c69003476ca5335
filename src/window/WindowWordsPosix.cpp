#include "window/WindowWords.h"

// A desktop menu starts the window in the home folder.
Text UnwritableAdvice()
{
    return "start Tavo Send from the applications menu, or from a folder you can write";
}

Text ManualPointer()
{
    return "see tavosend(1) and tavo(1)";
}
