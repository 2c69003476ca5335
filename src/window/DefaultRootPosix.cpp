#include "window/WindowDesign.h"

const char* WindowDesign::DefaultRoot()
{
    return "/tmp/html";
}
