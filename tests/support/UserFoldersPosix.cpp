#include "support/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>

TUserFolders MakeUserFolders(const Text& root)
{
    TUserFolders folders {
        { "HOME", root + "/home" },
        { "XDG_STATE_HOME", root + "/state" },
        { "XDG_RUNTIME_DIR", root + "/runtime" },
        { "XDG_CONFIG_HOME", root + "/config" },
        { "XDG_CACHE_HOME", root + "/cache" },
        { "XDG_DATA_HOME", root + "/data" },
    };
    for (const auto& [variable, path] : folders) {
        // 0700: the runtime folder must be this user's alone.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot make " + path);
    }
    return folders;
}

void PointUserFoldersAt(const Text& root)
{
    for (const auto& [variable, path] : MakeUserFolders(root))
        ::setenv(variable.c_str(), path.c_str(), 1);
}
