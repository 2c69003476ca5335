#include "load/StationLog.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"

#include <cerrno>

TStationLog::TStationLog(const Text& path, Text imageDigest)
    : FHandle(OpenFileToAppend(path))
    , FPath(path)
    , FDigest(std::move(imageDigest))
{
    if (FHandle == NoFileHandle)
        ThrowExplained(EFCreateError(path),
            errno == EINVAL ? Text("It is not a regular file.") : SystemErrorText(errno) + ".");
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
    return Write(line, board.Result.Port);
}

bool TStationLog::AddTaken(const TStationBoard& board)
{
    Text line = "{\"time\": " + JsonString(board.Time);
    line += ", \"port\": " + JsonString(board.Port.Device);
    line += ", \"serial\": " + JsonStringOrNull(board.Port.Serial);
    line += ", " + BoardValuesJson(board.Values);
    line += ", \"result\": \"taken\"}\n";
    return Write(line, board.Port.Device);
}

bool TStationLog::Write(const Text& line, const Text& port)
{
    const std::lock_guard held(FLock);
    const auto size = static_cast<std::int64_t>(line.size());
    const std::int64_t written = WriteToFile(FHandle, line.data(), size);
    if (written == size)
        return true;
    if (FProblem.empty())
        FProblem = "the log " + FPath + " lost the line of " + port + ": "
            + (written < 0 ? SystemErrorText(errno)
                           : "only " + std::to_string(written) + " of " + std::to_string(size)
                        + " bytes were written (the disk may be full)");
    return false;
}

Text TStationLog::Problem() const
{
    const std::lock_guard held(FLock);
    return FProblem;
}
