#include "cli/ProcessMain.h"

int main(int argc, char** argv)
{
    return RunTavoProcess(argc, argv);
}
