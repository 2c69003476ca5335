#include "cli/Commands.h"
#include "cli/StopSignals.h"
#include "cli/THttpServer.h"
#include "cli/TPseudoTerminal.h"
#include "cli/TVirtualBoard.h"

#include "board/TEeprom.h"
#include "board/TEepromFile.h"
#include "framework/Exception.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int DefaultSize = 32768;

struct TBoardOptions {
    int64_t Size = DefaultSize;
    bool SizeGiven = false;
    Text EepromFile;
    std::optional<int> HttpPort;
    Text Bind = "127.0.0.1";
    Text Link;
    double Timeout = 5;
    bool Quiet = false;
};

// A fixed name for the board's device, for a window whose Port box keeps
// its text between runs; removed again when the board stops.
class TDeviceLink {
public:
    TDeviceLink(const Text& link, const Text& device)
        : FLink(link)
    {
        if (FLink.empty())
            return;
        struct stat st { };
        if (::lstat(FLink.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(FLink.c_str());
        if (::symlink(device.c_str(), FLink.c_str()) != 0)
            throw EOSError("Error: Cannot create link " + FLink, errno);
    }
    ~TDeviceLink()
    {
        if (!FLink.empty())
            ::unlink(FLink.c_str());
    }
    TDeviceLink(const TDeviceLink&) = delete;
    TDeviceLink& operator=(const TDeviceLink&) = delete;

private:
    Text FLink;
};

// The EEPROM's size: --size, else the file's when it holds an EEPROM already.
int EepromSize(const TBoardOptions& options, const TEepromFile* file)
{
    if (!file || file->Size() == 0)
        return static_cast<int>(options.Size);
    const Text held = "Error: EEPROM file " + options.EepromFile + " holds "
        + std::to_string(file->Size()) + " bytes";
    if (options.SizeGiven && file->Size() != options.Size)
        throw Exception(held + ", not " + std::to_string(options.Size));
    if (!TEeprom::ValidSize(file->Size()))
        throw Exception(held + ", not a multiple of 256 from 256 to 65280");
    return static_cast<int>(file->Size());
}

int RunBoard(const TBoardOptions& options)
{
    InstallStopSignals();
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<TEepromFile> file;
    if (!options.EepromFile.empty())
        file = std::make_unique<TEepromFile>(options.EepromFile);
    TEeprom eeprom(EepromSize(options, file.get()));
    if (file && file->Size() == 0)
        file->StoreAll(eeprom);
    else if (file)
        file->Load(eeprom);

    TPseudoTerminal line;
    TDeviceLink link(options.Link, line.DeviceName());
    TVirtualBoard board(eeprom, file.get(), line, options.Quiet);
    std::unique_ptr<THttpServer> http;
    if (options.HttpPort) {
        const auto timeout
            = std::chrono::milliseconds(static_cast<int64_t>(options.Timeout * 1000));
        http = std::make_unique<THttpServer>(
            options.Bind, *options.HttpPort, timeout,
            [&board](const Text& head) { return board.Answer(head); },
            [&board](const Text& text) { board.Log(text); });
    }

    PrintLine(line.DeviceName());
    if (http)
        PrintLine("http://" + options.Bind + ":" + std::to_string(http->Port()) + "/");
    std::fflush(stdout); // a script waits on these lines to go on
    board.Log("QV board with " + std::to_string(eeprom.Size()) + " byte EEPROM on "
        + line.DeviceName() + (options.Link.empty() ? "" : " (" + options.Link + ")")
        + "; Ctrl-C stops it");
    board.Run(http.get());
    return ExitSuccess;
}

} // namespace

void AddBoardCommand(CLI::App& app, int& exitCode)
{
    auto options = std::make_shared<TBoardOptions>();
    CLI::App* command
        = app.add_subcommand("board", "Stand in for a QV board, on a pseudo-terminal");
    command->footer(
        "Prints the device to give to --port or to the window's Port box as its first "
        "line, answers the probe and stores page writes in its EEPROM. With --http it also "
        "serves the EEPROM's site as the board does, and prints its address as the next "
        "line. Logs on stderr; runs until Ctrl-C or SIGTERM.");
    command->add_option("--size", options->Size,
        "EEPROM bytes: a multiple of 256 from 256 to 65280 (default 32768, or the --eeprom file's "
        "size)");
    command->add_option("--eeprom", options->EepromFile,
        "keep the EEPROM in this file: loaded at start, every page written to it at once");
    command->add_option("--http", options->HttpPort, "serve HTTP on this port (0: any free port)")
        ->check(CLI::Range(0, 65535));
    command->add_option(
        "--bind", options->Bind, "the HTTP side's IPv4 address (default 127.0.0.1)");
    command
        ->add_option("--timeout", options->Timeout,
            "seconds a web client has to send its request, and to take the response (default 5)")
        ->check(CLI::Range(0.01, 3600.0));
    command->add_option("--link", options->Link, "also make this symbolic link to the device");
    command->add_flag("-q,--quiet", options->Quiet, "log nothing on stderr");
    command->callback([command, options, &exitCode] {
        options->SizeGiven = command->count("--size") > 0;
        if (!TEeprom::ValidSize(options->Size))
            throw CLI::ValidationError("--size", "must be a multiple of 256 from 256 to 65280");
        exitCode = RunReporting([&] { return RunBoard(*options); });
    });
}
