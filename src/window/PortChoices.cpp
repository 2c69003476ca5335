#include "window/PortChoices.h"

#include "framework/OutputField.h"
#include "serial/PortName.h"
#include "serial/SerialPortList.h"

#include <algorithm>
#include <cctype>

std::vector<TPortChoice> FixedPortChoices()
{
    std::vector<TPortChoice> choices;
    choices.reserve(WindowDesign::PortChoices.size());
    for (const char* name : WindowDesign::PortChoices)
        choices.push_back({ name, {} });
    return choices;
}

namespace {

bool SameIgnoringCase(const Text& a, const Text& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x))
            == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::vector<TPortChoice> PortChoices(const std::vector<TSerialPortInfo>& found)
{
    std::vector<TPortChoice> choices = FixedPortChoices();
    for (const TSerialPortInfo& port : found) {
        const Text same = ComNameOf(port.Name);
        const Text heading
            = same.empty() ? port.Device : port.Device + " (the same port as " + same + ")";
        const Text tooltip
            = ShownText(heading) + "\n" + ShownText(port.Description + ", " + PortStatusText(port));
        // Windows finds "COM1" where the design offers "Com1": one entry,
        // the design's, with what was found.
        const auto fixed
            = std::find_if(choices.begin(), choices.end(), [&port](const TPortChoice& choice) {
                  return SameIgnoringCase(choice.Name, port.Device);
              });
        if (fixed != choices.end())
            fixed->Tooltip = tooltip;
        else
            choices.push_back({ port.Device, tooltip });
    }
    return choices;
}

std::vector<TPortChoice> PortChoices(const TPortRoots& roots)
{
    return PortChoices(FindSerialPorts(roots));
}
