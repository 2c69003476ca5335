#include "serial/PortName.h"

#include <algorithm>
#include <string>

Text DeviceName2Path(const Text& name)
{
    // A device path ("\\.\COM12", "\\?\...") is used as it is.
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\')
        return name;
    const bool comPrefix = name.size() > 3 && (name[0] == 'C' || name[0] == 'c')
        && (name[1] == 'O' || name[1] == 'o') && (name[2] == 'M' || name[2] == 'm');
    Text digits = comPrefix ? name.substr(3) : Text();
    // "COM7:" is how DOS and the mode command write the port.
    if (digits.size() > 1 && digits.back() == ':')
        digits.pop_back();
    const bool number = !digits.empty() && digits[0] != '0'
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The device namespace, since "COM10" and above open only through it.
    if (number)
        return "\\\\.\\COM" + digits;
    return "\\\\.\\" + name;
}

std::optional<std::pair<Text, Text>> SamePortTwice(const std::vector<Text>& names)
{
    // Windows' device names ignore case: "com3", "COM3" and "\\.\Com3" are one.
    std::vector<Text> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        Text path = DeviceName2Path(names[i]);
        std::transform(path.begin(), path.end(), path.begin(),
            [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        for (size_t j = 0; j < i; ++j)
            if (seen[j] == path)
                return std::make_pair(names[j], names[i]);
        seen.push_back(std::move(path));
    }
    return std::nullopt;
}

// Windows lists its COM ports by these names already.
Text ComNameOf(const Text&)
{
    return {};
}
