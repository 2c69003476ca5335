#include "load/BoardRecordsFolder.h"

#include "framework/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

Text UserStateFolder()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return state;
    // A relative one would put the records wherever the program was started.
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? Text(home) + "/.local/state" : Text();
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

Text RecordsFolderProblem(const Text& folder)
{
    struct stat st { };
    if (::lstat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? Text() : SystemErrorText(errno);
    if (S_ISLNK(st.st_mode))
        return LinkProblem();
    if (!S_ISDIR(st.st_mode))
        return "it is not a folder";
    if (st.st_uid != ::geteuid())
        return "it belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "others may change it";
    return {};
}

Text LinkProblem()
{
    return "it is a symbolic link";
}
