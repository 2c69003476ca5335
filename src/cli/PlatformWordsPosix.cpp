#include "cli/PlatformWords.h"

Text PortOptionHelp()
{
    return "serial port: Com1.. for /dev/ttyS0.., a path, a name under /dev, or auto for the "
           "free USB serial port where a board answers; repeat it to write several boards at "
           "once";
}

Text PortsFooter()
{
    return "One line per port: its device, by-id=NAME (the stable name under /dev/serial/by-id), "
           "description=TEXT, usb=VID:PID, serial=TEXT and status=free, \"in use by PID N "
           "(PROGRAM)\" or \"no access (group GROUP)\"; \"-\" where there is none. USB ports "
           "show the adapter's ids; \"send --port auto\" tries the free ones. A running \"tavo "
           "board\" follows as a virtual board: its pseudo-terminal, by-id=its registration and "
           "description=\"virtual board (tavo board, PID N)\".";
}

Text BoardsFolderWords()
{
    return "$XDG_STATE_HOME/tavo/boards (~/.local/state/tavo/boards)";
}

Text BoardOnlyOnLinux()
{
    return {};
}

Text StopWords()
{
    return "Ctrl-C or SIGTERM";
}

Text ManualWords()
{
    return "The manual: man tavo.";
}

// A shell keeps \" inside quotes as the user meant it.
Text QuotedBackslashMistake(const Text&)
{
    return {};
}

// A UART under /dev is never plugged in; Linux users know their ttyS ports.
Text StationPortsNote(const std::vector<TSerialPortInfo>&)
{
    return {};
}
