#include "board/EepromSummary.h"
#include "board/TBoardLog.h"
#include "board/TBoardStorage.h"
#include "board/TDeviceLink.h"
#include "board/THttpServer.h"
#include "board/TLogWriter.h"
#include "board/TPseudoTerminal.h"
#include "board/TVirtualBoard.h"
#include "cli/BoardRun.h"
#include "cli/Commands.h"
#include "cli/SecondsOption.h"
#include "cli/StopSignals.h"

#include <memory>
#include <unistd.h>

int RunBoard(TConsole& console, const TBoardOptions& options)
{
    const TStopSignals stopSignals;
    IgnoreBrokenPipes();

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
