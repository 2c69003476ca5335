#include "cli/TConsole.h"
#include "cli/TavoMain.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    TConsole console(
        std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1);
    return TavoMain(argc, argv, console);
}
