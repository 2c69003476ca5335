#include "framework/TDirectorySearch.h"

#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

namespace {

// Symbolic links and junctions lead elsewhere; other reparse points (a
// deduplicated or cloud file) are the file itself.
bool IsLink(const WIN32_FIND_DATAW& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK
            || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

} // namespace

bool TDirectorySearch::ReadEntries(const Text& dirPath)
{
    if (!FileIdOf(dirPath, FId)) {
        FError = errno;
        return false;
    }
    std::wstring pattern = SystemPath(dirPath);
    if (!pattern.ends_with(L'\\'))
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data {};
    // Basic info: the short 8.3 names are never wanted.
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        FError = errno;
        return false;
    }
    const Text folder = dirPath.ends_with('/') || dirPath.ends_with('\\') ? dirPath : dirPath + "/";
    do {
        const std::wstring wide = data.cFileName;
        if (wide == L"." || wide == L"..")
            continue;
        const Text name = Narrow(wide);
        const bool link = IsLink(data);
        bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (link) {
            // What it leads to; a broken link is no web file.
            const TPathKind kind = KindOfPath(folder + name);
            if (kind != TPathKind::File && kind != TPathKind::Folder)
                continue;
            directory = kind == TPathKind::Folder;
        }
        FEntries.push_back({ name, directory, link });
    } while (::FindNextFileW(find, &data));
    const DWORD error = ::GetLastError();
    ::FindClose(find);
    if (error != ERROR_NO_MORE_FILES) {
        SetErrnoFromWin32(error);
        FError = errno;
        FEntries.clear();
        return false;
    }
    return true;
}
