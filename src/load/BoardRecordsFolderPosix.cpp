#include "load/BoardRecordsFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

Text UserStateFolder()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return state;
    const char* home = std::getenv("HOME");
    return home && *home ? Text(home) + "/.local/state" : Text();
}

bool MakeFolders(const Text& path)
{
    for (size_t at = path.find('/', 1); at != Text::npos; at = path.find('/', at + 1))
        if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}
