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

Text UserStateFolder(const TEnvironment& environment)
{
    const Text path = environment("LOCALAPPDATA").value_or(Text());
    // A relative one would put the records wherever the program was started.
    const auto separator = [&](size_t at) { return path[at] == '\\' || path[at] == '/'; };
    const bool full
        = path.size() > 2 && ((path[1] == ':' && separator(2)) || (separator(0) && separator(1)));
    return full ? path : Text();
}

Text NoStateFolderCause()
{
    return "LOCALAPPDATA is not set to a full path";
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

namespace {

// Why this one folder may not hold records or lead to them; empty when it
// may, or when it does not exist yet.
Text OneFolderProblem(const Text& folder)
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

} // namespace

// %LOCALAPPDATA% is the user's alone by its rights; what is left to refuse
// is a folder below it, on the way to the records, that leads elsewhere:
// a link or junction there would put them where others may change them.
Text RecordsFolderProblem(const Text& folder)
{
    const Text state = UserStateFolder();
    const bool below = !state.empty() && folder.size() > state.size() + 1
        && folder.compare(0, state.size(), state) == 0
        && (folder[state.size()] == '/' || folder[state.size()] == '\\');
    for (size_t at = below ? folder.find_first_of("/\\", state.size() + 1) : Text::npos;
         at != Text::npos; at = folder.find_first_of("/\\", at + 1)) {
        const Text on = folder.substr(0, at);
        if (const Text problem = OneFolderProblem(on); !problem.empty())
            return on + ": " + problem;
    }
    return OneFolderProblem(folder);
}

Text LinkProblem()
{
    return "it is a link to elsewhere (a reparse point)";
}
