#include "framework/FileAccess.h"

#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

namespace {

// Others may go on reading, writing, renaming and deleting, as on Linux.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(TFileHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

TFileHandle Opened(HANDLE handle)
{
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return NoFileHandle;
    }
    return reinterpret_cast<TFileHandle>(handle);
}

// Opens what path names, links followed; folders too (backup semantics).
HANDLE OpenForInfo(const Text& path)
{
    return ::CreateFileW(SystemPath(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool InfoOf(const Text& path, BY_HANDLE_FILE_INFORMATION& info)
{
    const HANDLE handle = OpenForInfo(path);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return false;
    }
    const bool ok = ::GetFileInformationByHandle(handle, &info) != 0;
    if (!ok)
        SetErrnoFromLastError();
    ::CloseHandle(handle);
    return ok;
}

} // namespace

TPathKind KindOfPath(const Text& path)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!InfoOf(path, info))
        return TPathKind::None;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TPathKind::Folder : TPathKind::File;
}

bool FileIdOf(const Text& path, TFileId& id)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!InfoOf(path, info))
        return false;
    id = { info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow };
    return true;
}

bool SizeOfPath(const Text& path, std::int64_t& size)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!InfoOf(path, info))
        return false;
    size = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return true;
}

TFileHandle OpenFileToRead(const Text& path, std::int64_t& size)
{
    const TFileHandle handle = Opened(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
        ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle == NoFileHandle)
        return NoFileHandle;
    LARGE_INTEGER length {};
    // Only disk files have a size worth trusting; a pipe or device would hang or lie.
    if (::GetFileType(AsHandle(handle)) != FILE_TYPE_DISK
        || !::GetFileSizeEx(AsHandle(handle), &length)) {
        ::CloseHandle(AsHandle(handle));
        errno = EINVAL;
        return NoFileHandle;
    }
    size = length.QuadPart;
    return handle;
}

TFileHandle OpenFileToOverwrite(const Text& path)
{
    return Opened(::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, ShareAll, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TFileHandle OpenFileToAppend(const Text& path)
{
    // Without the right to write anywhere but the end, each write goes there.
    const TFileHandle handle = Opened(::CreateFileW(SystemPath(path).c_str(), FILE_APPEND_DATA,
        ShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle != NoFileHandle && ::GetFileType(AsHandle(handle)) != FILE_TYPE_DISK) {
        ::CloseHandle(AsHandle(handle));
        errno = EINVAL;
        return NoFileHandle;
    }
    return handle;
}

TFileHandle CreateNewFile(const Text& path, const Text&)
{
    // A new file's rights come from its folder on Windows, as the old one's did.
    return Opened(::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, ShareAll, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::int64_t ReadFromFile(TFileHandle handle, void* buffer, std::int64_t count)
{
    DWORD done = 0;
    const auto chunk = static_cast<DWORD>(count < (1 << 30) ? count : (1 << 30));
    if (!::ReadFile(AsHandle(handle), buffer, chunk, &done, nullptr)) {
        SetErrnoFromLastError();
        return -1;
    }
    return done;
}

std::int64_t WriteToFile(TFileHandle handle, const void* buffer, std::int64_t count)
{
    DWORD done = 0;
    const auto chunk = static_cast<DWORD>(count < (1 << 30) ? count : (1 << 30));
    if (!::WriteFile(AsHandle(handle), buffer, chunk, &done, nullptr)) {
        SetErrnoFromLastError();
        return -1;
    }
    return done;
}

bool FlushToDisk(TFileHandle handle)
{
    if (::FlushFileBuffers(AsHandle(handle)))
        return true;
    SetErrnoFromLastError();
    return false;
}

bool CloseFileHandle(TFileHandle handle)
{
    if (::CloseHandle(AsHandle(handle)))
        return true;
    SetErrnoFromLastError();
    return false;
}

bool RemoveFile(const Text& path)
{
    if (::DeleteFileW(SystemPath(path).c_str()))
        return true;
    SetErrnoFromLastError();
    return false;
}

bool MoveFileOver(const Text& from, const Text& to)
{
    // WRITE_THROUGH: the rename is on the disk when this returns, as the new
    // content already is.
    if (::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    SetErrnoFromLastError();
    return false;
}
