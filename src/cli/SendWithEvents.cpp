#include "cli/SendSteps.h"

#include "framework/Sha256.h"
#include "framework/Sleep.h"
#include "image/LoadTime.h"
#include "protocol/FindBoardPort.h"
#include "serial/SerialPortList.h"
#include "serial/TComm.h"

// Each board named by its adapter as the port list knows it.
int SendWithEvents(TJsonEvents& json, const TMemoryStream& image, const TSiteImage& site,
    TSendOptions options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own)
{
    if (options.Ports.size() == 1) {
        TComm port;
        port.Roots = roots;
        const Text chosen = ResolvePortName(options.Ports[0], roots, port, SleepMilliseconds);
        SayChosenPort(json.Human(), options.Ports[0], chosen);
        options.Ports[0] = chosen;
    }
    const auto known = FindSerialPorts(roots, false);
    for (size_t i = 0; i < options.Ports.size(); ++i) {
        TSerialPortInfo info;
        for (const TSerialPortInfo& port : known)
            if (port.Device == options.Ports[i] || port.ById == options.Ports[i])
                info = port;
        info.Device = options.Ports[i];
        json.Identify(i, info);
        if (own && i == 0)
            own->Port = info;
    }
    // Pages the board's record decides, or each board's own entry, are not known yet.
    const bool boardDecides
        = options.Pages.Whole || !options.Since.empty() || options.KeepLayout || own;
    json.Plan(image.Size(), &options.Ports,
        Sha256Hex(image.Memory(), static_cast<size_t>(image.Size())),
        boardDecides ? -1 : LoadPages(image.Size()));
    return SendMany(json.Human(), image, site, options, choice, roots, &json, own);
}
