#include "serial/PortName.h"

#include "framework/Paths.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>

Text DeviceName2Path(const Text& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    const bool comPrefix = name.size() > 3 && (name[0] == 'C' || name[0] == 'c')
        && (name[1] == 'O' || name[1] == 'o') && (name[2] == 'M' || name[2] == 'm');
    const Text digits = comPrefix ? name.substr(3) : Text();
    const bool number = !digits.empty() && digits.size() <= 3 && digits[0] != '0'
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number)
        return "/dev/ttyS" + std::to_string(std::stoi(digits) - 1);
    return "/dev/" + name;
}

namespace {

// What a name opens: its resolved path (the name's own while nothing is
// there) and, when it exists, its device number or file identity.
struct TPortIdentity {
    Text Path;
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;

    bool Same(const TPortIdentity& other) const
    {
        if (Exists && other.Exists)
            return Device == other.Device && Inode == other.Inode;
        return Path == other.Path;
    }
};

TPortIdentity IdentityOf(const Text& name)
{
    TPortIdentity identity;
    const Text path = DeviceName2Path(name);
    // A device not there (yet) is still one name: its folder resolved.
    const Text real = RealPath(path);
    const Text folder = real.empty() ? RealPath(FolderOf(path)) : Text();
    identity.Path = !real.empty() ? real
        : folder.empty()          ? path
                                  : folder + "/" + Text(BaseName(path));
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0) {
        identity.Exists = true;
        // Two nodes of one device (a copy made with mknod) are one port.
        const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
        identity.Device = device ? st.st_rdev : st.st_dev;
        identity.Inode = device ? 0 : st.st_ino;
    }
    return identity;
}

} // namespace

std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names)
{
    std::vector<TPortIdentity> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        seen.push_back(IdentityOf(names[i]));
        for (size_t j = 0; j < i; ++j)
            if (seen[j].Same(seen[i]))
                return std::make_pair(names[j], names[i]);
    }
    return std::nullopt;
}

Text ComNameOf(const Text& kernelName)
{
    const Text prefix = "ttyS";
    if (!kernelName.starts_with(prefix))
        return {};
    const Text digits = kernelName.substr(prefix.size());
    const bool number = !digits.empty() && digits.size() <= 3 && (digits == "0" || digits[0] != '0')
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number || digits == "999")
        return {};
    return "Com" + std::to_string(std::stoi(digits) + 1);
}
