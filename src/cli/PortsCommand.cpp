#include "cli/Commands.h"
#include "cli/PlatformWords.h"

#include "framework/OutputField.h"
#include "serial/SerialPortList.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace {

// A value of a ports line: "-" when unknown.
Text Value(const Text& value)
{
    return value.empty() ? Text("-") : Field(value);
}

Text PortLine(const TSerialPortInfo& port)
{
    return Field(port.Device) + " by-id=" + Value(port.ById) + " description="
        + Value(port.Description) + " usb=" + (port.Usb() ? port.Vid + ":" + port.Pid : "-")
        + " serial=" + Value(port.Serial) + " status=" + Field(PortStatusText(port));
}

Text PortJson(const TSerialPortInfo& port)
{
    return "{\"device\": " + JsonStringOrNull(port.Device) + ", \"by_id\": "
        + JsonStringOrNull(port.ById) + ", \"description\": " + JsonStringOrNull(port.Description)
        + ", \"vid\": " + JsonStringOrNull(port.Vid) + ", \"pid\": " + JsonStringOrNull(port.Pid)
        + ", \"serial\": " + JsonStringOrNull(port.Serial)
        + ", \"status\": " + JsonStringOrNull(PortStatusText(port)) + ", \"board_pid\": "
        + (port.VirtualBoard() ? std::to_string(port.BoardPid) : Text("null")) + "}";
}

int RunPorts(TConsole& console, const TPortRoots& roots, bool json)
{
    const auto ports = FindSerialPorts(roots);
    if (!json) {
        for (const TSerialPortInfo& port : ports)
            console.Line(PortLine(port));
    } else {
        console.Line("[");
        for (size_t i = 0; i < ports.size(); ++i)
            console.Line("  " + PortJson(ports[i]) + (i + 1 < ports.size() ? "," : ""));
        console.Line("]");
    }
    return console.Flush() ? ExitSuccess : ExitFailure;
}

} // namespace

void AddPortsCommand(CLI::App& app, TCommands& commands)
{
    auto json = std::make_shared<bool>(false);
    CLI::App* command
        = app.add_subcommand("ports", "List the serial ports, to find the one a board is on");
    command->footer(PortsFooter());
    command->add_flag("--json", *json,
        "print a JSON array of objects with the keys device, by_id, description, vid, pid, "
        "serial, status and board_pid (a virtual board's process; null where unknown)");
    commands.OnRun(
        *command, [json, &commands] { return RunPorts(commands.Console, commands.Roots, *json); });
}
