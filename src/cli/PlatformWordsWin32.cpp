#include "cli/PlatformWords.h"

#include "framework/OutputField.h"

Text PortOptionHelp()
{
    return "serial port: COM3, com3 and COM3: name the same, \\\\.\\COM10 any device path, or "
           "auto for the free USB serial port where a board answers (Device Manager lists the "
           "ports under \"Ports (COM & LPT)\"); repeat it to write several boards at once";
}

Text PortsFooter()
{
    return "One line per port: its COM name, by-id=- (a name only Linux gives), "
           "description=TEXT as Device Manager shows it under \"Ports (COM & LPT)\", "
           "usb=VID:PID, serial=TEXT and status=free or \"in use\" (by another program); \"-\" "
           "where there is none. USB ports show the adapter's ids; \"send --port auto\" tries "
           "the free ones.";
}

Text BoardsFolderWords()
{
    return "%LOCALAPPDATA%\\tavo\\boards";
}

Text BoardOnlyOnLinux()
{
    return " (Linux only)";
}

// The console events the stop handler takes; Windows has no SIGTERM.
Text StopWords()
{
    return "Ctrl-C or Ctrl-Break";
}

Text ManualWords()
{
    return "The manual: manual\\tavo.html beside tavo.exe.";
}

// No Windows name holds a ", so one in an argument is cmd's doing: in
// "C:\My Sites\demo site\" the \" is a quote inside the argument, and the
// rest of the line joins it.
Text QuotedBackslashMistake(const Text& arg)
{
    if (arg.find('"') == Text::npos)
        return {};
    return "the folder ends in \\\": cmd reads \\\" as a quote; drop the last backslash";
}

// Windows lists built-in COM ports beside the adapters: without a word the
// station would seem to overlook them.
Text StationPortsNote(const std::vector<TSerialPortInfo>& left)
{
    Text note = "Watching the USB serial ports";
    if (left.empty())
        return note + "; no other COM port is here";
    note += "; leaving alone ";
    for (size_t i = 0; i < left.size(); ++i) {
        note += (i == 0 ? "" : ", ") + ShownText(left[i].Device);
        if (!left[i].Description.empty())
            note += " (" + ShownText(left[i].Description) + ")";
    }
    return note + ", which no board is plugged into";
}
