#include "framework/WideTextWin32.h"

#include <cerrno>
#include <vector>
#include <windows.h>

std::wstring Widen(const Text& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    return wide;
}

Text Narrow(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n
        = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    Text narrow(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), n, nullptr, nullptr);
    return narrow;
}

namespace {

// The system's full name of a folder named without a file's name: the
// current one ("."), its drive's root ("\") or a drive's current one ("C:").
std::wstring FullFolderName(const std::wstring& folder)
{
    const DWORD n = ::GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return {};
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(folder.c_str(), n, full.data(), nullptr));
    return full;
}

// root and the names of rest, "." and ".." resolved as the system would,
// every other name kept as written: Win32's own clean-up drops a name's
// trailing dots and spaces, and so names another file ("a.css " as "a.css").
std::wstring Joined(std::wstring root, const std::wstring& rest, bool drive)
{
    std::vector<std::wstring> names;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find(L'\\', start);
        if (end == std::wstring::npos)
            end = rest.size();
        const std::wstring name = rest.substr(start, end - start);
        if (name == L"..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != L".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    for (const std::wstring& name : names)
        root += L"\\" + name;
    // "\\?\C:" without its "\" names the volume, not its root folder.
    if (drive && names.empty())
        root += L'\\';
    return root;
}

// An absolute name with "\" separators, "\\?\"-prefixed.
std::wstring PrefixedPath(const std::wstring& wide)
{
    if (wide.starts_with(L"\\\\")) { // \\server\share\...
        const size_t server = wide.find(L'\\', 2);
        const size_t share = server == std::wstring::npos ? server : wide.find(L'\\', server + 1);
        const std::wstring root
            = L"\\\\?\\UNC\\" + wide.substr(2, share == std::wstring::npos ? share : share - 2);
        return Joined(
            root, share == std::wstring::npos ? std::wstring() : wide.substr(share + 1), false);
    }
    return Joined(L"\\\\?\\" + wide.substr(0, 2), wide.substr(3), true);
}

} // namespace

std::wstring SystemPath(const Text& path)
{
    std::wstring wide = Widen(path);
    if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\"))
        return wide;
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    if (wide.starts_with(L"\\\\") || (wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\'))
        return PrefixedPath(wide);
    // Relative to the current folder, its drive's root or a drive's current
    // folder: the system names that folder, the rest is joined as written.
    std::wstring folder = L".";
    std::wstring rest = wide;
    if (wide.starts_with(L'\\')) {
        folder = L"\\";
        rest = wide.substr(1);
    } else if (wide.size() >= 2 && wide[1] == L':') {
        folder = wide.substr(0, 2);
        rest = wide.substr(2);
    }
    const std::wstring full = FullFolderName(folder);
    if (full.empty())
        return wide;
    return PrefixedPath(full + L"\\" + rest);
}

void SetErrnoFromWin32(unsigned long error) noexcept
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES:
    case ERROR_BAD_PATHNAME:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        errno = EACCES;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        errno = ENAMETOOLONG;
        break;
    case ERROR_DIRECTORY:
        errno = ENOTDIR;
        break;
    case ERROR_CANT_RESOLVE_FILENAME:
        errno = ELOOP;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        errno = ENOMEM;
        break;
    case ERROR_NOT_SAME_DEVICE:
        errno = EXDEV;
        break;
    default:
        errno = EIO;
    }
}

void SetErrnoFromLastError() noexcept
{
    SetErrnoFromWin32(::GetLastError());
}
