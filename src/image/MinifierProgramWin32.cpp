#include "image/MinifierProgram.h"

const char* const MinifierProgram = "minify.exe";

Text MinifierNeeded()
{
    return "minify.exe in a folder that the PATH names";
}
