#include "support/UserFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>

void PointUserFoldersAt(const Text& root)
{
    const struct {
        const char* Variable;
        const char* Folder;
    } folders[] = {
        { "HOME", "/home" },
        { "XDG_STATE_HOME", "/state" },
        { "XDG_RUNTIME_DIR", "/runtime" },
        { "XDG_CONFIG_HOME", "/config" },
        { "XDG_CACHE_HOME", "/cache" },
        { "XDG_DATA_HOME", "/data" },
    };
    for (const auto& folder : folders) {
        const Text path = root + folder.Folder;
        // 0700: the runtime folder must be this user's alone.
        if (::mkdir(path.c_str(), 0700) != 0)
            throw std::runtime_error("cannot make " + path);
        ::setenv(folder.Variable, path.c_str(), 1);
    }
}
