#include "framework/WakeUp.h"

#include "framework/WinsockWin32.h"

#include <winsock2.h>

#include <windows.h>

struct TWakeUp::TParts {
    SOCKET Socket = INVALID_SOCKET;
    sockaddr_in Address {};
};

TWakeUp::TWakeUp()
    : FParts(std::make_unique<TParts>())
{
    StartWinsock();
    TParts& p = *FParts;
    p.Socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    p.Address.sin_family = AF_INET;
    p.Address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof p.Address;
    // Bound to 127.0.0.1 on a port the system picks, which it then sends to.
    if (p.Socket != INVALID_SOCKET
        && (::bind(p.Socket, reinterpret_cast<sockaddr*>(&p.Address), sizeof p.Address) != 0
            || ::getsockname(p.Socket, reinterpret_cast<sockaddr*>(&p.Address), &length) != 0
            || !MakeNonBlocking(p.Socket))) {
        ::closesocket(p.Socket);
        p.Socket = INVALID_SOCKET;
    }
}

TWakeUp::~TWakeUp()
{
    if (FParts->Socket != INVALID_SOCKET)
        ::closesocket(FParts->Socket);
}

int TWakeUp::Handle() const
{
    return FParts->Socket == INVALID_SOCKET ? -1 : static_cast<int>(FParts->Socket);
}

void TWakeUp::Wake()
{
    const int saved = ::WSAGetLastError();
    const char one = 1;
    if (FParts->Socket != INVALID_SOCKET)
        ::sendto(FParts->Socket, &one, 1, 0, reinterpret_cast<const sockaddr*>(&FParts->Address),
            sizeof FParts->Address);
    ::WSASetLastError(saved);
}

void TWakeUp::Drain()
{
    char bytes[64];
    while (FParts->Socket != INVALID_SOCKET && ::recv(FParts->Socket, bytes, sizeof bytes, 0) > 0) {
    }
}
