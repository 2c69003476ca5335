#include "support/TFakePort.h"

#include "serial/ECommError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

void TFakePort::Note(const Text& entry)
{
    if (FLog)
        FLog->push_back(entry);
}

void TFakePort::SetDeviceName(const Text& name)
{
    Note("name " + name);
    if (FOpened && name != FDeviceName)
        throw ECommError(TCommFault::PortAssigned, -1);
    FDeviceName = name;
}

void TFakePort::Open()
{
    Note("open");
    if (FOpened)
        throw ECommError(TCommFault::PortAssigned, -1);
    if (OpenError != 0)
        throw ECommError(TCommFault::DeviceAccess, OpenError);
    FOpened = true;
    ++Opens;
}

void TFakePort::Close() noexcept
{
    Note("close");
    if (FOpened)
        ++Closes;
    FOpened = false;
}

int TFakePort::Write(const void* buffer, int count)
{
    Note("write " + std::to_string(count));
    EXPECT_TRUE(FOpened) << "write on a closed port";
    const int index = static_cast<int>(Writes.size());
    Writes.emplace_back(static_cast<const char*>(buffer), static_cast<size_t>(count));
    if (index == ThrowAtWrite)
        throw ECommError(TCommFault::Write, EIO);
    const auto result = WriteResults.find(index);
    return result == WriteResults.end() ? count : result->second;
}

int TFakePort::Read(void* buffer, int count)
{
    Note("read");
    EXPECT_TRUE(FOpened) << "read on a closed port";
    if (Replies.empty())
        return EmptyRead;
    const size_t n = std::min(Replies.size(), static_cast<size_t>(count));
    std::memcpy(buffer, Replies.data(), n);
    Replies.erase(0, n);
    return static_cast<int>(n);
}

Text TFakePort::Wire() const
{
    Text wire;
    for (const Text& write : Writes)
        wire += write;
    return wire;
}
