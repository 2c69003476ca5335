#include "cli/OwnLoad.h"

#include "framework/OutputField.h"

TSerialPortInfo KnownPort(const Text& portName, const TPortRoots& roots)
{
    TSerialPortInfo info;
    for (const TSerialPortInfo& port : FindSerialPorts(roots, false))
        if (port.Device == portName || port.ById == portName)
            info = port;
    info.Device = portName;
    return info;
}

TSendMode OwnMode(TOwnLoad* own, const TSendMode& mode, const std::function<void()>& taken)
{
    if (!own || !own->Boards)
        return mode;
    own->Plan = own->Boards->PlanFor(own->Port, mode, own->Values, taken);
    return WithPlan(mode, own->Plan.get());
}

void SayOwnValues(TConsole& console, const TOwnLoad* own, const Text& portName, bool complete)
{
    if (!own || !own->Values.Taken())
        return;
    const Text line
        = portName + ": " + BoardValuesLabel(own->Values) + (complete ? " loaded" : " failed");
    if (complete)
        console.Line(ShownText(line));
    else
        console.Error(line);
}
