#include "load/StationLog.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"

#include <cerrno>

TStationLog::TStationLog(const Text& path, Text imageDigest)
    : FHandle(OpenFileToAppend(path))
    , FDigest(std::move(imageDigest))
{
    if (FHandle == NoFileHandle)
        ThrowExplained(EFCreateError(path), SystemErrorText(errno) + ".");
}

TStationLog::~TStationLog()
{
    CloseFileHandle(FHandle);
}

bool TStationLog::Add(const TStationBoard& board)
{
    Text line = "{";
    line += StationBoardJson(board, FDigest);
    line += "}\n";
    return Write(line);
}

bool TStationLog::AddTaken(const TStationBoard& board)
{
    Text line = "{\"time\": " + JsonString(board.Time);
    line += ", \"port\": " + JsonString(board.Port.Device);
    line += ", \"serial\": " + JsonStringOrNull(board.Port.Serial);
    line += ", " + BoardValuesJson(board.Values);
    line += ", \"result\": \"taken\"}\n";
    return Write(line);
}

bool TStationLog::Write(const Text& line)
{
    const std::lock_guard held(FLock);
    return WriteToFile(FHandle, line.data(), static_cast<std::int64_t>(line.size()))
        == static_cast<std::int64_t>(line.size());
}
