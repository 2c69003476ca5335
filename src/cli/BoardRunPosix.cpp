#include "cli/BoardRun.h"
#include "cli/Commands.h"
#include "cli/StopSignals.h"
#include "serve/TLogWriter.h"
#include "virtualboard/TBoardRig.h"

#include <unistd.h>

int RunBoard(TConsole& console, const TBoardOptions& options)
{
    const TStopSignals stopSignals;
    IgnoreBrokenPipes();

    TBoardRig rig(options, TLogWriter(STDERR_FILENO));
    console.Line(rig.Device());
    if (options.HttpPort)
        console.Line(rig.Address());
    console.Flush(); // a script waits on these lines to go on
    rig.Run(StopSignalHandle());
    // The board went on without its file, which the log said; a script
    // learns it here.
    return rig.FileLags() ? ExitFailure : ExitSuccess;
}
