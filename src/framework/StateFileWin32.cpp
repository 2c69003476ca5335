#include "framework/StateFile.h"

#include "framework/Exception.h"
#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The name itself, a link not followed; a link (ELOOP) or anything but a
// file on a disk (EINVAL) is refused and closed.
HANDLE OpenPlainFile(const Text& path, DWORD access, DWORD disposition)
{
    const HANDLE handle = ::CreateFileW(SystemPath(path).c_str(), access, ShareAll, nullptr,
        disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info)
        && (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0)
        return handle;
    ::CloseHandle(handle);
    errno = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? ELOOP : EINVAL;
    return INVALID_HANDLE_VALUE;
}

} // namespace

bool ReadStateFile(const Text& path, Text& bytes, std::int64_t most)
{
    const HANDLE handle = OpenPlainFile(path, GENERIC_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bytes.clear();
    char buffer[4096];
    for (;;) {
        DWORD done = 0;
        if (!::ReadFile(handle, buffer, sizeof buffer, &done, nullptr)) {
            SetErrnoFromLastError();
            ::CloseHandle(handle);
            return false;
        }
        if (done == 0)
            break;
        if (bytes.append(buffer, done).size() > static_cast<std::uint64_t>(most)) {
            ::CloseHandle(handle);
            errno = EFBIG;
            return false;
        }
    }
    ::CloseHandle(handle);
    return true;
}

bool SyncFolderOf(const Text&)
{
    return true;
}

TStateLock::TStateLock(const Text& path)
{
    const HANDLE handle = OpenPlainFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowExplained(EFCreateError(path), SystemErrorText(errno) + ".");
    OVERLAPPED at {};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        SetErrnoFromLastError();
        const int error = errno;
        ::CloseHandle(handle);
        ThrowExplained(EFCreateError(path), SystemErrorText(error) + ".");
    }
    FHandle = reinterpret_cast<TFileHandle>(handle);
}

TStateLock::~TStateLock()
{
    // Closing lets the lock go.
    ::CloseHandle(reinterpret_cast<HANDLE>(FHandle));
}
