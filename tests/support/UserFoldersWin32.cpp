#include "support/UserFolders.h"

#include "framework/WideTextWin32.h"

#include <stdexcept>
#include <windows.h>

TUserFolders MakeUserFolders(const Text& root)
{
    TUserFolders folders {
        { "USERPROFILE", root + "/home" },
        { "LOCALAPPDATA", root + "/local" },
        { "APPDATA", root + "/roaming" },
    };
    for (const auto& [variable, path] : folders) {
        if (!::CreateDirectoryW(Widen(path).c_str(), nullptr)
            && ::GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make " + path);
    }
    return folders;
}

void PointUserFoldersAt(const Text& root)
{
    for (const auto& [variable, path] : MakeUserFolders(root)) {
        if (!::SetEnvironmentVariableW(Widen(variable).c_str(), Widen(path).c_str()))
            throw std::runtime_error("cannot point " + variable + " at " + path);
    }
}
