#include "cli/Commands.h"

#include "download/SerialPortList.h"
#include "framework/OutputField.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Whether bytes are well-formed UTF-8, which JSON may carry as they are.
bool Utf8(const Text& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead < 0xE0 ? 2
            : lead >= 0xE0 && lead < 0xF0 ? 3
            : lead >= 0xF0 && lead < 0xF5 ? 4
                                          : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A JSON string, or null for an unknown (empty) value. Bytes that are not
// UTF-8 go out as the code points of the same number.
Text Json(const Text& value)
{
    if (value.empty())
        return "null";
    const bool utf8 = Utf8(value);
    Text json = "\"";
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            json += Text("\\") + c;
        else if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8))
            json += "\\u00" + Hex2(b);
        else
            json += c;
    }
    return json + "\"";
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

TPortRoots PortRoots()
{
    const char* root = std::getenv("TAVO_SYSTEM_ROOT");
    return root && *root ? TPortRoots::Under(root) : TPortRoots {};
}

void AddPortsCommand(CLI::App& app, TTavoRun& run)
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
    command->callback([json, &run] {
        run.ExitCode
            = RunReporting(run.Console, [&] { return RunPorts(run.Console, run.Roots, *json); });
    });
}
