#include "cli/PageFlags.h"

#include <CLI/CLI.hpp>

void AddPageFlags(CLI::App& command, TPageFlags& flags)
{
    CLI::Option* whole = command.add_flag("--whole", flags.Whole,
        "write every page of the EEPROM, the image and then zeros, as the window does");
    command
        .add_flag("--quick", flags.Quick,
            "the image's pages and one page of zeros, which is what is written anyway; kept for "
            "scripts")
        ->excludes(whole);
}
