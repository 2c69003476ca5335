#include "cli/BoardCheck.h"
#include "cli/Commands.h"
#include "cli/PlatformWords.h"
#include "cli/SiteFlags.h"
#include "cli/SizeOption.h"
#include "cli/StopSignals.h"
#include "framework/Exception.h"
#include "framework/StartProgram.h"
#include "framework/TDirectorySearch.h"
#include "image/FileDataFormat.h"
#include "load/TBoardLoader.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TLiveView.h"
#include "serve/TLogWriter.h"
#include "serve/TSitePreview.h"
#include "site/FolderFault.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

struct TPreviewOptions {
    Text Root;
    int HttpPort = 8081; // beside a board on 8080, as the README runs them
    Text Bind = "127.0.0.1";
    bool Open = false;
    int64_t EepromSize = DefaultEepromSize;
    Text Port;
    Text VerifyUrl;
    TSiteFlags Site;
};

int RunPreview(TConsole& console, const TPreviewOptions& options, const TPortRoots& roots)
{
    const TStopSignals stopSignals;
    IgnoreBrokenPipes();

    // The folder before the port on every system: a mistyped folder is named
    // as scan and build name it. Then the port, so that a taken one fails
    // before any build.
    if (const TDirectorySearch folder(options.Root); !folder.Ok())
        ThrowUnreadableFolder(options.Root, folder.Error());
    TBoardLog log(TLogWriter(2));
    std::optional<TSitePreview> preview;
    THttpServer http(
        options.Bind, options.HttpPort, std::chrono::seconds(5),
        [&preview](const Text& head) { return preview->Answer(head); },
        [&log](const Text& text) { log.Add(text); });
    preview.emplace(
        options.Root, &log, TSitePreview::DefaultGather, options.Site.Build, options.EepromSize);
    const Text liveView = http.Url(TLiveView::Page);
    console.Line(liveView);
    console.Line(http.Url(preview->IndexPath()));
    console.Flush(); // a script waits on these lines to go on
    if (options.Open) {
        const int error = OpenInBrowser(liveView);
        if (error != 0)
            console.Error(
                Text("Error: Cannot start ") + BrowserOpener + ": " + SystemErrorText(error));
    }
    // Gone before the preview, whose status it sets to the end.
    std::optional<TBoardRecords> records;
    std::optional<TBoardLoader> loader;
    Text lastEnding; // the loader's thread writes it; read once that has ended
    if (!options.Port.empty()) {
        records.emplace();
        loader.emplace(
            options.Port, roots, *records,
            [&preview, &lastEnding](const Text& line, bool ending, bool good) {
                if (ending)
                    lastEnding = line;
                preview->SetBoardStatus(line, ending, good);
            },
            StopRequested, options.VerifyUrl);
        preview->OnImage([&loader](const Text& image) { loader->Load(image); });
    }
    preview->Run(StopSignalHandle(), http);
    // A load under way ends after its page and forgets the board; the last
    // word on the board goes where the user looks.
    loader.reset();
    if (!lastEnding.empty())
        console.Error("tavo: board " + lastEnding);
    return ExitSuccess;
}

} // namespace

void AddPreviewCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TPreviewOptions>();
    CLI::App* command = app.add_subcommand(
        "preview", "Serve a folder as a board loaded with it would, rebuilt as it changes");
    command->footer(
        "Prints the live view's address (/__tavo/: the site in a frame that reloads itself "
        "after each build, under a status line) and then the site's own address, and serves "
        "the folder's image over HTTP as the board does, without a serial line. Watches the "
        "folder and its subfolders and rebuilds as soon as changes pause; a failed build keeps "
        "the last good image in service. Logs each build and request on stderr; runs until "
        + StopWords() + ".");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    command
        ->add_option("--http", options->HttpPort, "the HTTP port (default 8081; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    command->add_option(
        "--bind", options->Bind, "the HTTP side's IPv4 address (default 127.0.0.1)");
    command->add_flag("--open", options->Open, "open the live view in the desktop's browser");
    command
        ->add_option("--size", options->EepromSize,
            "the board's EEPROM size in bytes (32768, 0x8000 or 32k); the live view warns when "
            "the image is larger (default 32768, as build)")
        ->transform(EepromSizeBetween(512, FileDataLimit));
    auto* port = command->add_option("-p,--port", options->Port,
        "also load the board on this serial port (or auto) after each good build, writing only "
        "what changed (as send --since last --keep-layout does)");
    command
        ->add_option("--verify", options->VerifyUrl,
            "with --port: check the board's web server at this URL after each load, and write "
            "the whole image when it serves something else (as send --since last does with an "
            "address it remembers)")
        ->check(BoardUrlOption())
        ->needs(port);
    AddSiteFlags(*command, options->Site);
    commands.OnRun(*command,
        [options, &commands] { return RunPreview(commands.Console, *options, commands.Roots); });
}
