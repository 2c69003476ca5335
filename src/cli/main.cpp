#include "cli/TavoMain.h"

int main(int argc, char** argv)
{
    return TavoMain(argc, argv);
}
