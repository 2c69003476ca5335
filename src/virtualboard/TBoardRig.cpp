#include "virtualboard/TBoardRig.h"

#include "serve/THttpServer.h"
#include "virtualboard/EepromSummary.h"

#include "framework/FileAccess.h"
#include "framework/Paths.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

std::chrono::milliseconds Milliseconds(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

// Which board this is, for the records of loads: with an EEPROM file, that
// file (it keeps what was loaded into it); without one, this run alone,
// since a board restarted blank or on a reused pseudo-terminal is another.
Text Identity(const Text& eepromFile)
{
    TFileId id;
    if (!eepromFile.empty() && FileIdOf(eepromFile, id))
        return "eeprom:" + std::to_string(id.Volume) + ":" + std::to_string(id.Index) + ":"
            + RealPath(eepromFile);
    std::random_device random;
    char run[40];
    std::snprintf(run, sizeof run, "run:%08x%08x%08x", random(), random(), random());
    return run;
}

} // namespace

TBoardRig::TBoardRig(const TBoardOptions& options, TBoardLog::TOutput log)
    : FLink(options.Link)
    , FStorage(options.EepromFile, options.Size)
    , FDeviceLink(options.Link, FLine.DeviceName(), options.Registry)
    , FRegistration(options.Registry, FLine.DeviceName(), Identity(options.EepromFile))
    , FLog(options.Quiet ? TBoardLog::TOutput() : std::move(log))
    , FBoard(FStorage.Eeprom(), FStorage.File(), FLine, &FLog)
{
    if (options.HttpPort) {
        FHttp = std::make_unique<THttpServer>(
            options.Bind, *options.HttpPort, Milliseconds(options.Timeout),
            [this](const Text& head) { return FBoard.Answer(head); },
            [this](const Text& text) { FBoard.Log(text); });
    }
}

TBoardRig::~TBoardRig() = default;

Text TBoardRig::Address() const
{
    return FHttp ? FHttp->Url(FBoard.IndexPath()) : Text();
}

int TBoardRig::HttpPort() const
{
    return FHttp ? FHttp->Port() : 0;
}

void TBoardRig::Run(int stopHandle)
{
    const TEeprom& eeprom = FStorage.Eeprom();
    FBoard.Log("QV board with " + std::to_string(eeprom.Size()) + " byte EEPROM on "
        + FLine.DeviceName() + (FLink.empty() ? "" : " (" + FLink + ")") + "; Ctrl-C stops it");
    FBoard.Log(EepromSummary(eeprom));
    if (!FRegistration.Problem().empty())
        FBoard.Log("not listed among the ports: " + FRegistration.Problem());
    FBoard.Run(stopHandle, FHttp.get());
}
