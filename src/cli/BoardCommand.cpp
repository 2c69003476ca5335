#include "cli/BoardRun.h"
#include "cli/Commands.h"
#include "cli/PlatformWords.h"
#include "cli/SecondsOption.h"
#include "cli/SizeOption.h"
#include "virtualboard/TEeprom.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

void AddBoardCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TBoardOptions>();
    CLI::App* command = app.add_subcommand(
        "board", "Stand in for a QV board, on a pseudo-terminal" + BoardOnlyOnLinux());
    command->footer(
        "Prints the device to give to --port or to the window's Port box as its first "
        "line, answers the probe and stores page writes in its EEPROM. With --http it also "
        "serves the EEPROM's site as the board does, and prints its address as the next "
        "line. While it runs, \"tavo ports\" lists it as a virtual board and \"--port auto\" "
        "finds it when no real board answers. Logs on stderr; runs until "
        + StopWords() + ".");
    command
        ->add_option("--size", options->Size,
            "EEPROM bytes (32768, 0x8000 or 32k): a multiple of 256 from 256 to 65280 (default "
            "32768, or the --eeprom "
            "file's size)")
        ->transform(EepromSizeBetween(256, 65280));
    command->add_option("--eeprom", options->EepromFile,
        "keep the EEPROM in this file: loaded at start, every page written to it at once");
    CLI::Option* http = command
                            ->add_option("--http", options->HttpPort,
                                "serve HTTP on this port (0: any free port)")
                            ->check(CLI::Range(0, 65535));
    // Refused rather than ignored: without --http there is nothing to bind.
    command->add_option("--bind", options->Bind, "the HTTP side's IPv4 address (default 127.0.0.1)")
        ->needs(http);
    command
        ->add_option("--timeout", options->Timeout,
            "seconds a web client has to send its request, and to take the response (default 5)")
        ->check(SecondsBetween(0.01, 3600));
    command->add_option("--link", options->Link, "also make this symbolic link to the device");
    command->add_flag("-q,--quiet", options->Quiet, "log nothing on stderr");
    commands.OnRun(*command, [options, &commands] {
        options->Registry = commands.Roots.Boards;
        return RunBoard(commands.Console, *options);
    });
}
