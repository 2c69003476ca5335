#include "download/PortName.h"

#include <algorithm>
#include <string>

Text DeviceName2Path(const Text& name)
{
    // A device path ("\\.\COM12", "\\?\...") is used as it is.
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\')
        return name;
    const bool comPrefix = name.size() > 3 && (name[0] == 'C' || name[0] == 'c')
        && (name[1] == 'O' || name[1] == 'o') && (name[2] == 'M' || name[2] == 'm');
    const Text digits = comPrefix ? name.substr(3) : Text();
    const bool number = !digits.empty() && digits[0] != '0'
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The device namespace, since "COM10" and above open only through it.
    if (number)
        return "\\\\.\\COM" + digits;
    return "\\\\.\\" + name;
}

// Two names of one port: Windows' device names ignore case, and Com3, COM3
// and \\.\COM3 all lead to \\.\COM3.
std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names)
{
    std::vector<Text> paths;
    for (size_t i = 0; i < names.size(); ++i) {
        Text path = DeviceName2Path(names[i]);
        for (char& c : path)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        for (size_t j = 0; j < i; ++j)
            if (paths[j] == path)
                return std::make_pair(names[j], names[i]);
        paths.push_back(std::move(path));
    }
    return std::nullopt;
}

// Windows lists its COM ports by these names already.
Text ComNameOf(const Text&)
{
    return {};
}
