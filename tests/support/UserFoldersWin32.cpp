#include "support/UserFolders.h"

#include "framework/WideTextWin32.h"

#include <stdexcept>
#include <windows.h>

void PointUserFoldersAt(const Text& root)
{
    const struct {
        const wchar_t* Variable;
        const char* Folder;
    } folders[] = {
        { L"USERPROFILE", "/home" },
        { L"LOCALAPPDATA", "/local" },
        { L"APPDATA", "/roaming" },
    };
    for (const auto& folder : folders) {
        const std::wstring path = Widen(root + folder.Folder);
        if (!::CreateDirectoryW(path.c_str(), nullptr)
            || !::SetEnvironmentVariableW(folder.Variable, path.c_str()))
            throw std::runtime_error("cannot make " + root + folder.Folder);
    }
}
