#include "window/PortChoices.h"

#include "framework/OutputField.h"
#include "serial/PortName.h"
#include "serial/SerialPortList.h"

std::vector<TPortChoice> FixedPortChoices()
{
    std::vector<TPortChoice> choices;
    choices.reserve(WindowDesign::PortChoices.size());
    for (const char* name : WindowDesign::PortChoices)
        choices.push_back({ name, {} });
    return choices;
}

std::vector<TPortChoice> PortChoices(const TPortRoots& roots)
{
    std::vector<TPortChoice> choices = FixedPortChoices();
    for (const TSerialPortInfo& port : FindSerialPorts(roots)) {
        const Text same = ComNameOf(port.Name);
        const Text heading
            = same.empty() ? port.Device : port.Device + " (the same port as " + same + ")";
        choices.push_back({ port.Device,
            ShownText(heading) + "\n"
                + ShownText(port.Description + ", " + PortStatusText(port)) });
    }
    return choices;
}
