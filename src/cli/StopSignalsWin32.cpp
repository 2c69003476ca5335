#include "cli/StopSignals.h"

#include "framework/TemporaryCleanup.h"
#include "framework/WinsockWin32.h"

#include <atomic>
#include <winsock2.h>

#include <windows.h>

namespace {

std::atomic<bool> Stop { false };
// Bound to 127.0.0.1 and sending to itself; INVALID_SOCKET when it could not
// be made, and then a loop sees a stop within its poll's longest wait.
SOCKET WakeUp = INVALID_SOCKET;
sockaddr_in WakeUpAddress {};

void MakeWakeUp()
{
    StartWinsock();
    WakeUp = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    WakeUpAddress.sin_family = AF_INET;
    WakeUpAddress.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof WakeUpAddress;
    u_long on = 1;
    if (WakeUp != INVALID_SOCKET
        && (::bind(WakeUp, reinterpret_cast<sockaddr*>(&WakeUpAddress), sizeof WakeUpAddress) != 0
            || ::getsockname(WakeUp, reinterpret_cast<sockaddr*>(&WakeUpAddress), &length) != 0
            || ::ioctlsocket(WakeUp, FIONBIO, &on) != 0)) {
        ::closesocket(WakeUp);
        WakeUp = INVALID_SOCKET;
    }
}

void DrainWakeUp()
{
    char bytes[64];
    while (WakeUp != INVALID_SOCKET && ::recv(WakeUp, bytes, sizeof bytes, 0) > 0) { }
}

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    // The second one goes on to the default handler, which ends the process,
    // as a second SIGINT kills, once a whole-file write's temporary is gone.
    if (!Stop.exchange(true)) {
        RequestStop(); // wakes a loop that waits on the stop handle
        return TRUE;
    }
    RemoveHeldTemporaries();
    return FALSE;
}

} // namespace

TStopSignals::TStopSignals()
{
    if (WakeUp == INVALID_SOCKET)
        MakeWakeUp();
    Stop = false;
    DrainWakeUp();
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TStopSignals::~TStopSignals()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool StopRequested()
{
    return Stop.load();
}

int StopSignalHandle()
{
    return WakeUp == INVALID_SOCKET ? -1 : static_cast<int>(WakeUp);
}

void RequestStop()
{
    Stop = true;
    const char wake = 1;
    if (WakeUp != INVALID_SOCKET)
        ::sendto(WakeUp, &wake, 1, 0, reinterpret_cast<const sockaddr*>(&WakeUpAddress),
            sizeof WakeUpAddress);
}

void IgnoreBrokenPipes() { }
