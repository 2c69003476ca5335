#include "protocol/DownloadTexts.h"

Text DownloadStoppedText(const TSendOutcome& outcome)
{
    return "Error: Download stopped after " + std::to_string(outcome.Written) + " of "
        + std::to_string(outcome.Planned) + " pages";
}

Text DownloadStoppedDetail(const TSendOutcome& outcome, const TSendMode& mode)
{
    if (outcome.Written == 0)
        return "Nothing was written: the board holds what it held before.";
    if (outcome.ImagePages > 0 && outcome.Written >= outcome.ImagePages)
        return "The board holds the new site; the rest of its EEPROM was not cleared.";
    const Text holds = "The board now holds part of the new site over the one it held before, "
                       "and serves neither whole. To finish, send again";
    // --since names what the board held before this send, so it still plans
    // every page the new site needs, the ones written now included.
    if (!mode.SinceName.empty())
        return holds + " with --since " + mode.SinceName
            + ": it writes only the pages that differ from it.";
    return holds
        + ": the whole image, or with --since OLD, the image the board held before, "
          "only the pages that differ from OLD.";
}

Text DownloadFailedAccount(const TSendOutcome& reached, const TSendMode& mode)
{
    return "Stopped after " + std::to_string(reached.Written) + " of "
        + std::to_string(reached.Planned) + " pages. " + DownloadStoppedDetail(reached, mode);
}

Text NoBoardText(const Text& portName)
{
    return "Error: Unable to find QV on " + portName;
}

Text NoBoardDetail(const Text& portName)
{
    return "Check that the board has power and its cable is plugged in, and that " + portName
        + " is the board's port (\"tavo ports\" lists the serial ports; \"tavo send --port "
          "auto\" finds a board on a free USB port).";
}
