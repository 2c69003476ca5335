#include "board/EepromSummary.h"
#include "board/TBoardLog.h"
#include "board/THttpServer.h"
#include "board/TLogWriter.h"
#include "board/TPseudoTerminal.h"
#include "board/TVirtualBoard.h"
#include "cli/Commands.h"
#include "cli/SecondsOption.h"
#include "cli/StopSignals.h"

#include "board/TBoardStorage.h"
#include "board/TDeviceLink.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

struct TBoardOptions {
    std::optional<int64_t> Size; // none: the default, or the --eeprom file's size
    Text EepromFile;
    std::optional<int> HttpPort;
    Text Bind = "127.0.0.1";
    Text Link;
    double Timeout = 5;
    bool Quiet = false;
};

int RunBoard(TConsole& console, const TBoardOptions& options)
{
    const TStopSignals stopSignals;
    std::signal(SIGPIPE, SIG_IGN);

    TBoardStorage storage(options.EepromFile, options.Size);
    TEeprom& eeprom = storage.Eeprom();

    TPseudoTerminal line;
    TDeviceLink link(options.Link, line.DeviceName());
    TBoardLog log(options.Quiet ? TBoardLog::TOutput() : TLogWriter(STDERR_FILENO));
    TVirtualBoard board(eeprom, storage.File(), line, &log);
    std::unique_ptr<THttpServer> http;
    if (options.HttpPort) {
        http = std::make_unique<THttpServer>(
            options.Bind, *options.HttpPort, Milliseconds(options.Timeout),
            [&board](const Text& head) { return board.Answer(head); },
            [&board](const Text& text) { board.Log(text); });
    }

    console.Line(line.DeviceName());
    if (http)
        console.Line(http->Url(board.IndexPath()));
    console.Flush(); // a script waits on these lines to go on
    board.Log("QV board with " + std::to_string(eeprom.Size()) + " byte EEPROM on "
        + line.DeviceName() + (options.Link.empty() ? "" : " (" + options.Link + ")")
        + "; Ctrl-C stops it");
    board.Log(EepromSummary(eeprom));
    board.Run(StopSignalHandle(), http.get());
    return ExitSuccess;
}

} // namespace

void AddBoardCommand(CLI::App& app, TTavoRun& run)
{
    auto options = std::make_shared<TBoardOptions>();
    CLI::App* command
        = app.add_subcommand("board", "Stand in for a QV board, on a pseudo-terminal");
    command->footer(
        "Prints the device to give to --port or to the window's Port box as its first "
        "line, answers the probe and stores page writes in its EEPROM. With --http it also "
        "serves the EEPROM's site as the board does, and prints its address as the next "
        "line. Logs on stderr; runs until Ctrl-C or SIGTERM.");
    command
        ->add_option("--size", options->Size,
            "EEPROM bytes: a multiple of 256 from 256 to 65280 (default 32768, or the --eeprom "
            "file's size)")
        ->check(CLI::Validator(
            [](std::string& input) -> std::string {
                // An empty value would leave the option unset, not refused.
                int64_t size = 0;
                if (!CLI::detail::lexical_cast(input, size) || !TEeprom::ValidSize(size))
                    return "must be a multiple of 256 from 256 to 65280";
                return {};
            },
            ""));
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
    command->callback([options, &run] {
        run.ExitCode = RunReporting(run.Console, [&] { return RunBoard(run.Console, *options); });
    });
}
