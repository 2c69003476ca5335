#include "serial/LineSettingsWin32.h"

#include "serial/QvLine.h"

#include <algorithm>

void MakeLineSettings(DCB& settings)
{
    settings.DCBlength = sizeof(DCB);
    settings.BaudRate = QvProtocol::BaudRate;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    settings.fOutxCtsFlow = FALSE;
    settings.fOutxDsrFlow = FALSE;
    settings.fDtrControl = DTR_CONTROL_DISABLE;
    settings.fDsrSensitivity = FALSE;
    settings.fTXContinueOnXoff = TRUE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    settings.fRtsControl = RTS_CONTROL_DISABLE;
    settings.fAbortOnError = FALSE;
}

bool LineSettingsTaken(const DCB& wanted, const DCB& actual)
{
    return actual.BaudRate == wanted.BaudRate && actual.ByteSize == wanted.ByteSize
        && actual.Parity == wanted.Parity && actual.StopBits == wanted.StopBits
        && actual.fOutxCtsFlow == wanted.fOutxCtsFlow && actual.fOutxDsrFlow == wanted.fOutxDsrFlow
        && actual.fOutX == wanted.fOutX && actual.fInX == wanted.fInX;
}

COMMTIMEOUTS LinkTimeouts(std::chrono::milliseconds write)
{
    COMMTIMEOUTS timeouts {};
    timeouts.ReadIntervalTimeout = MAXDWORD; // with both totals 0: return at once
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(
        std::clamp<std::chrono::milliseconds::rep>(write.count(), 1, MAXDWORD - 1));
    return timeouts;
}
