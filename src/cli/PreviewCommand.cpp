#include "cli/Commands.h"
#include "cli/SiteFlags.h"
#include "cli/StopSignals.h"
#include "framework/Exception.h"
#include "framework/StartProgram.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TLiveView.h"
#include "serve/TLogWriter.h"
#include "serve/TSitePreview.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

struct TPreviewOptions {
    Text Root;
    int HttpPort = 8080;
    Text Bind = "127.0.0.1";
    bool Open = false;
    TSiteFlags Site;
};

int RunPreview(TConsole& console, const TPreviewOptions& options)
{
    const TStopSignals stopSignals;
    IgnoreBrokenPipes();

    // The port first, so that a taken one fails before any build.
    TBoardLog log(TLogWriter(2));
    std::optional<TSitePreview> preview;
    THttpServer http(
        options.Bind, options.HttpPort, std::chrono::seconds(5),
        [&preview](const Text& head) { return preview->Answer(head); },
        [&log](const Text& text) { log.Add(text); });
    preview.emplace(options.Root, &log, TSitePreview::DefaultGather, options.Site.Build);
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
    preview->Run(StopSignalHandle(), http);
    return ExitSuccess;
}

} // namespace

void AddPreviewCommand(CLI::App& app, TTavoRun& run)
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
        "Ctrl-C or SIGTERM.");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    command
        ->add_option("--http", options->HttpPort, "the HTTP port (default 8080; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    command->add_option(
        "--bind", options->Bind, "the HTTP side's IPv4 address (default 127.0.0.1)");
    command->add_flag("--open", options->Open, "open the live view in the desktop's browser");
    AddSiteFlags(*command, options->Site);
    command->callback([options, &run] {
        run.ExitCode = RunReporting(run.Console, [&] { return RunPreview(run.Console, *options); });
    });
}
