#pragma once

#include <cerrno>
#include <termios.h>

// What an open TComm took of its device, and so gives back on Close: a
// device that another program holds stays as that program set it.
struct TCommDevice {
    int Fd = -1;
    bool Locked = false;
    bool Exclusive = false;
    bool SettingsChanged = false;
    termios Original {};
};

// Devices without the control asked for (a pseudo-terminal has no modem lines).
inline bool NoSuchControl(int error)
{
    return error == ENOTTY || error == EINVAL;
}
