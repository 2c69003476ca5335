#include "cli/Commands.h"
#include "cli/StopSignals.h"
#include "cli/TConsoleHost.h"

#include "download/FindBoardPort.h"
#include "download/SendData.h"
#include "download/TComm.h"
#include "framework/Sleep.h"
#include "image/SiteImage.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TSendOptions {
    Text Source;
    Text Port;
    Text SaveAs;
};

// A folder is scanned and built as the window does; anything else is taken
// to be an image file.
std::unique_ptr<TMemoryStream> LoadImage(const Text& source)
{
    struct stat st { };
    if (::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return BuildSite(source).Image.Data;
    auto image = std::make_unique<TMemoryStream>();
    image->LoadFromFile(source);
    return image;
}

int RunSend(const TSendOptions& options)
{
    const auto image = LoadImage(options.Source);
    InstallStopSignals();
    TConsoleHost host(::isatty(STDERR_FILENO) == 1);
    TComm port;
    port.Roots = PortRoots();
    const Text portName = ResolvePortName(options.Port, port.Roots, port, SleepMilliseconds);
    if (SendData(host, port, image.get(), portName, options.SaveAs))
        return ExitSuccess;
    // The window says nothing when it is closed mid-download; a script needs to know.
    if (StopRequested())
        host.ShowError("Error: Download stopped after " + std::to_string(host.PagesWritten())
            + " of " + std::to_string(host.ProgressMax()) + " pages");
    return ExitFailure;
}

} // namespace

void AddSendCommand(CLI::App& app, int& exitCode)
{
    auto options = std::make_shared<TSendOptions>();
    CLI::App* command
        = app.add_subcommand("send", "\"Send Data\": write an image into a board's EEPROM");
    command->footer(
        "Writes the whole EEPROM in 32-byte pages, the image and then zeros, as the window "
        "does. SOURCE is an image file, or a site's folder to scan and build first. Status 0 "
        "only when every page was written; Ctrl-C stops after the current page.");
    command->add_option("SOURCE", options->Source, "an image file, or a site's folder")->required();
    command
        ->add_option("-p,--port", options->Port,
            "serial port: Com1.. for /dev/ttyS0.., a path, a name under /dev, or auto for the "
            "free USB serial port where a board answers")
        ->required();
    command->add_option("--save-as", options->SaveAs,
        "also save the image to this file first, as the window saves Test.dat (default: no file)");
    command->callback(
        [options, &exitCode] { exitCode = RunReporting([&] { return RunSend(*options); }); });
}
