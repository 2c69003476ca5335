#include "window/UnwritableAdvice.h"

// The installer's Start-menu entries start the window in Documents\Tavo.
Text UnwritableAdvice()
{
    return "start Tavo Send from the Start menu, or from a folder you can write";
}
