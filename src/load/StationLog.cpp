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
    return Write("{" + StationBoardJson(board, FDigest) + "}\n");
}

bool TStationLog::AddTaken(const TStationBoard& board)
{
    return Write("{\"time\": " + JsonString(board.Time) + ", \"port\": "
        + JsonString(board.Port.Device) + ", \"serial\": " + JsonStringOrNull(board.Port.Serial)
        + ", " + BoardValuesJson(board.Values) + ", \"result\": \"taken\"}\n");
}

bool TStationLog::Write(const Text& line)
{
    const std::lock_guard held(FLock);
    return WriteToFile(FHandle, line.data(), static_cast<std::int64_t>(line.size()))
        == static_cast<std::int64_t>(line.size());
}
