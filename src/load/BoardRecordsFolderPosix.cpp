#include "load/BoardRecordsFolder.h"

#include "framework/Exception.h"
#include "framework/Paths.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

Text UserStateFolder(const TEnvironment& environment)
{
    // A relative one would put the records wherever the program was started.
    const auto full = [](const std::optional<Text>& path) { return path && IsAbsolutePath(*path); };
    if (const std::optional<Text> state = environment("XDG_STATE_HOME"); full(state))
        return *state;
    const std::optional<Text> home = environment("HOME");
    return full(home) ? *home + "/.local/state" : Text();
}

Text NoStateFolderCause()
{
    return "HOME is not set to a full path";
}

bool MakeFolders(const Text& path)
{
    for (size_t at = path.find('/', 1); at != Text::npos; at = path.find('/', at + 1))
        if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

namespace {

// Another user who may change a folder above the records could put a link in
// the records folder's place between its check and a write: each folder
// above, as the system resolves it, is this user's or root's, and open to
// everyone's changes only when sticky (as /tmp is). A group may write one:
// with a group of one's own, ~/.local/state often is so.
Text AboveProblem(const Text& folder)
{
    Text above = FolderOf(folder);
    struct stat st { };
    while (above != "/" && above != "." && ::stat(above.c_str(), &st) != 0 && errno == ENOENT)
        above = FolderOf(above);
    Text path = RealPath(above);
    if (path.empty())
        return SystemErrorText(errno);
    for (;;) {
        if (::lstat(path.c_str(), &st) != 0)
            return SystemErrorText(errno);
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return path + ", which holds it, belongs to another user";
        if ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0)
            return "anyone may change " + path + ", which holds it";
        if (path == "/")
            return {};
        path = FolderOf(path);
    }
}

} // namespace

Text RecordsFolderProblem(const Text& folder)
{
    struct stat st { };
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return SystemErrorText(errno);
    } else if (S_ISLNK(st.st_mode)) {
        return LinkProblem();
    } else if (!S_ISDIR(st.st_mode)) {
        return "it is not a folder";
    } else if (st.st_uid != ::geteuid()) {
        return "it belongs to another user";
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "others may change it";
    }
    return AboveProblem(folder);
}

Text LinkProblem()
{
    return "it is a symbolic link";
}
