#include "download/PortName.h"

#include <algorithm>
#include <string>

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
