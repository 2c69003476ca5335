#include "framework/TMemoryStream.h"

#include "framework/Exception.h"
#include "framework/TFileStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

void TMemoryStream::SetSize(int64_t size)
{
    if (size < 0)
        size = 0;
    try {
        FBuffer.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) noexcept
{
    if (count <= 0 || FPosition >= Size())
        return 0;
    const int64_t n = std::min(count, Size() - FPosition);
    std::memcpy(buffer, FBuffer.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

void TMemoryStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TMemoryStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count <= 0)
        return;
    const int64_t end = FPosition + count;
    if (end > Size())
        SetSize(end);
    std::memcpy(FBuffer.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
}

void TMemoryStream::SaveToFile(const Text& fileName) const
{
    TFileStream file(fileName, TFileMode::Create);
    file.WriteBuffer(FBuffer.data(), Size());
    file.Commit();
}

void TMemoryStream::LoadFromFile(const Text& fileName)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    LoadFromStream(file);
}

void TMemoryStream::LoadFromStream(TFileStream& file)
{
    SetSize(file.Size());
    file.ReadBuffer(FBuffer.data(), Size());
    FPosition = 0;
}
