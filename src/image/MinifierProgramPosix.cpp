#include "image/MinifierProgram.h"

const char* const MinifierProgram = "minify";

Text MinifierNeeded()
{
    return "the minify program: install the minify package (apt install minify)";
}
