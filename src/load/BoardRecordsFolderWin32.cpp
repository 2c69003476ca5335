#include "load/BoardRecordsFolder.h"

#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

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
