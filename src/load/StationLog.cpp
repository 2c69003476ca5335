#include "load/StationLog.h"

#include "framework/Exception.h"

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
    const Text line = "{" + StationBoardJson(board, FDigest) + "}\n";
    const std::lock_guard held(FLock);
    return WriteToFile(FHandle, line.data(), static_cast<std::int64_t>(line.size()))
        == static_cast<std::int64_t>(line.size());
}
