#include "serial/PortHoldersPosix.h"

#include "serial/SysAttribute.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool AllDigits(const char* name)
{
    return *name && std::all_of(name, name + std::char_traits<char>::length(name), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

Text CommandName(const Text& processDir)
{
    const Text name = SysAttribute(processDir + "/comm");
    return name.empty() ? Text("?") : name;
}

// The device numbers of the character devices one process has open.
std::vector<dev_t> OpenDevices(const Text& processDir)
{
    std::vector<dev_t> devices;
    const Text fdDir = processDir + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    if (!dir)
        return devices; // another user's process, or gone meanwhile
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info { };
        if (AllDigits(entry->d_name) && ::stat((fdDir + "/" + entry->d_name).c_str(), &info) == 0
            && S_ISCHR(info.st_mode))
            devices.push_back(info.st_rdev);
    }
    ::closedir(dir);
    return devices;
}

} // namespace

std::map<dev_t, std::vector<TPortHolder>> PortHolders(
    const std::vector<dev_t>& devices, const Text& procRoot)
{
    std::map<dev_t, std::vector<TPortHolder>> holders;
    DIR* dir = devices.empty() ? nullptr : ::opendir(procRoot.c_str());
    if (!dir)
        return holders;
    while (const dirent* entry = ::readdir(dir)) {
        if (!AllDigits(entry->d_name))
            continue;
        const Text processDir = procRoot + "/" + entry->d_name;
        std::vector<dev_t> open = OpenDevices(processDir);
        std::sort(open.begin(), open.end());
        open.erase(std::unique(open.begin(), open.end()), open.end());
        for (const dev_t device : open)
            if (std::find(devices.begin(), devices.end(), device) != devices.end())
                holders[device].push_back({ std::stoi(entry->d_name), CommandName(processDir) });
    }
    ::closedir(dir);
    for (auto& [device, list] : holders)
        std::sort(list.begin(), list.end(),
            [](const TPortHolder& a, const TPortHolder& b) { return a.Pid < b.Pid; });
    return holders;
}

std::vector<TPortHolder> PortHolders(const Text& device, const Text& procRoot)
{
    struct stat info { };
    if (::stat(device.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return {};
    auto holders = PortHolders(std::vector<dev_t> { info.st_rdev }, procRoot);
    return holders.empty() ? std::vector<TPortHolder> {} : holders.begin()->second;
}

Text FileGroup(const Text& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return {};
    char buffer[4096];
    group entry {};
    group* found = nullptr;
    if (::getgrgid_r(info.st_gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->gr_name;
    return std::to_string(info.st_gid);
}
