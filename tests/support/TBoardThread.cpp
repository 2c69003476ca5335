#include "support/TBoardThread.h"

#include "support/Bytes.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <stdexcept>

TBoardThread::TBoardThread(const TBoardOptions& options, TBoardLog::TOutput output)
{
    if (!output) {
        output = [this](const Text& line) {
            const std::lock_guard lock(FLock);
            FLines.push_back(line);
            return true;
        };
    }
    FRig = std::make_unique<TBoardRig>(options, std::move(output));
    FLoop = std::make_unique<TLoopThread>([this](int stopHandle) { FRig->Run(stopHandle); });
    if (!FLoop->Running())
        throw std::runtime_error("no thread for the board");
}

TBoardThread::~TBoardThread()
{
    FLoop.reset();
}

std::vector<Text> TBoardThread::Log() const
{
    const std::lock_guard lock(FLock);
    return FLines;
}

bool TBoardThread::WaitForLine(const Text& line) const
{
    return WaitUntil([&] {
        const std::lock_guard lock(FLock);
        return std::find(FLines.begin(), FLines.end(), line) != FLines.end();
    });
}

Text TBoardThread::Eeprom() const
{
    const TEeprom& eeprom = FRig->Eeprom();
    return Bytes(eeprom.Memory(), eeprom.Size());
}
