#include "load/BoardRecordsFolder.h"

#include "framework/Exception.h"
#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

namespace {

Text LastErrorText()
{
    SetErrnoFromLastError();
    return SystemErrorText(errno);
}

} // namespace

Text UserStateFolder()
{
    wchar_t folder[MAX_PATH] {};
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    return size == 0 || size >= MAX_PATH ? Text() : Narrow(folder);
}

bool MakeFolders(const Text& path)
{
    for (size_t at = path.find_first_of("/\\", 3); at != Text::npos;
         at = path.find_first_of("/\\", at + 1))
        CreateDirectoryW(Widen(path.substr(0, at)).c_str(), nullptr);
    if (CreateDirectoryW(Widen(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    errno = EACCES;
    return false;
}

// %LOCALAPPDATA% is the user's alone by its rights; what is left to refuse
// is a folder that leads elsewhere.
Text RecordsFolderProblem(const Text& folder)
{
    const DWORD attributes = GetFileAttributesW(SystemPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Text()
                                                                              : LastErrorText();
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return LinkProblem();
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "it is not a folder";
    return {};
}

Text LinkProblem()
{
    return "it is a link to elsewhere (a reparse point)";
}
