#include "framework/WinsockWin32.h"

#include <winsock2.h>

void StartWinsock()
{
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

bool MakeNonBlocking(uintptr_t socket)
{
    u_long on = 1;
    // FIONBIO is unsigned; ioctlsocket takes the same bits as a long.
    return ::ioctlsocket(static_cast<SOCKET>(socket), static_cast<long>(FIONBIO), &on) == 0;
}
