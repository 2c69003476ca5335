#include "cli/Commands.h"

#include "download/SerialPortList.h"
#include "framework/OutputField.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {

// A JSON string, or null for an unknown (empty) value.
Text Json(const Text& value)
{
    return value.empty() ? Text("null") : JsonString(value);
}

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
    return "{\"device\": " + Json(port.Device) + ", \"by_id\": " + Json(port.ById)
        + ", \"description\": " + Json(port.Description) + ", \"vid\": " + Json(port.Vid)
        + ", \"pid\": " + Json(port.Pid) + ", \"serial\": " + Json(port.Serial)
        + ", \"status\": " + Json(PortStatusText(port)) + "}";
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
    command->footer(
        "One line per port: its device, by-id=NAME (the stable name under /dev/serial/by-id), "
        "description=TEXT, usb=VID:PID, serial=TEXT and status=free, \"in use by PID N "
        "(PROGRAM)\" or \"no access (group GROUP)\"; \"-\" where there is none. USB ports "
        "show the adapter's ids; \"send --port auto\" tries the free ones.");
    command->add_flag("--json", *json,
        "print a JSON array of objects with the keys device, by_id, description, vid, pid, "
        "serial and status (null where unknown)");
    commands.OnRun(
        *command, [json, &commands] { return RunPorts(commands.Console, commands.Roots, *json); });
}
