#include "framework/Paths.h"

#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Where the root part ends: after "C:", "C:\", "\\server\share\" or "\".
size_t RootLength(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        size_t parts = 0;
        for (size_t i = 2; i < path.size(); ++i)
            if (IsSeparator(path[i]) && ++parts == 2)
                return i + 1;
        return path.size();
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

size_t LastSeparator(std::string_view path)
{
    const size_t at = path.find_last_of("/\\");
    const size_t root = RootLength(path);
    // "C:name" is name in drive C's current folder.
    if (root == 2 && (at == std::string_view::npos || at < root))
        return 1;
    return at;
}

// The path a handle's file has, links resolved; empty when the system
// cannot say.
std::wstring FinalPath(HANDLE handle)
{
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(
        handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    if (n >= final.size()) {
        final.resize(n);
        n = ::GetFinalPathNameByHandleW(
            handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    final.resize(n < final.size() ? n : 0);
    return final;
}

} // namespace

Text RealPath(const Text& path)
{
    const std::wstring name = SystemPath(path);
    const HANDLE handle
        = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return {};
    }
    std::wstring final = FinalPath(handle);
    ::CloseHandle(handle);
    // Wine gives no final path longer than 260 characters; the full name is
    // the nearest (only links along the way stay unresolved).
    if (final.empty())
        final = name;
    if (final.starts_with(L"\\\\?\\UNC\\"))
        final = L"\\\\" + final.substr(8);
    else if (final.starts_with(L"\\\\?\\"))
        final = final.substr(4);
    Text result = Narrow(final);
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::optional<Text> LinkTarget(const Text& path)
{
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetErrnoFromLastError();
        return std::nullopt;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        errno = EINVAL; // as readlink says of what is no link
        return std::nullopt;
    }
    Text target = RealPath(path);
    if (target.empty())
        return std::nullopt;
    return target;
}

bool IsAbsolutePath(std::string_view path)
{
    // "C:name" starts at drive C's current folder.
    const size_t root = RootLength(path);
    return root > 0 && root != 2;
}

Text FolderOf(const Text& path)
{
    const size_t at = LastSeparator(path);
    if (at == Text::npos)
        return ".";
    const size_t root = RootLength(path);
    // The root keeps its separator: the folder of "C:\a" is "C:\".
    return at < root ? path.substr(0, root) : path.substr(0, at);
}

std::string_view BaseName(std::string_view path)
{
    const size_t at = LastSeparator(path);
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

Text ShownPath(const Text& path)
{
    Text shown = path;
    for (char& c : shown)
        if (c == '/')
            c = '\\';
    return shown;
}
