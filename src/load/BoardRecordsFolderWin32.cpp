#include "load/BoardRecordsFolder.h"

#include "framework/Exception.h"
#include "framework/Paths.h"
#include "framework/WideTextWin32.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <windows.h>

namespace {

// Temporary names of one process's writes, told apart.
std::atomic<int> NextTemporary { 0 };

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
        return "it is a link to elsewhere (a reparse point)";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "it is not a folder";
    return {};
}

TRecordRead ReadRecordFile(const Text& path, int64_t most, Text& bytes, Text& why)
{
    const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return TRecordRead::None;
        why = LastErrorText();
        return TRecordRead::Refused;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        why = "it is not a regular file";
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        why = "it is a link to elsewhere (a reparse point)";
    else if ((static_cast<int64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow) > most)
        why = "it is too large for a board record";
    bytes.clear();
    char buffer[8192];
    while (why.empty()) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr))
            why = LastErrorText();
        else if (n == 0)
            break;
        else if (bytes.append(buffer, n).size() > static_cast<size_t>(most))
            why = "it is too large for a board record";
    }
    CloseHandle(file);
    return why.empty() ? TRecordRead::Read : TRecordRead::Refused;
}

bool WriteRecordFile(const Text& path, const Text& bytes, Text& why)
{
    const Text folder = FolderOf(path);
    const Text temporary = folder + "/.new-" + std::to_string(GetCurrentProcessId()) + "-"
        + std::to_string(NextTemporary++);
    const std::wstring name = SystemPath(temporary);
    const HANDLE file = CreateFileW(
        name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = "cannot make a file in " + folder + ": " + LastErrorText();
        return false;
    }
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        && written == bytes.size() && FlushFileBuffers(file);
    Text cause = whole ? Text() : LastErrorText();
    whole = CloseHandle(file) && whole;
    // A link at path is replaced by the file, not followed.
    if (whole
        && !MoveFileExW(name.c_str(), SystemPath(path).c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        whole = false;
        cause = LastErrorText();
    }
    if (!whole) {
        DeleteFileW(name.c_str());
        why = "cannot write " + path + ": " + (cause.empty() ? LastErrorText() : cause);
        return false;
    }
    return true;
}

bool RemoveRecordFile(const Text& path, bool& removed, Text& why)
{
    removed = false;
    if (!DeleteFileW(SystemPath(path).c_str())) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return true;
        why = "cannot remove " + path + ": " + LastErrorText();
        return false;
    }
    removed = true;
    return true;
}
