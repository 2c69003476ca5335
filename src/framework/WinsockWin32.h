#pragma once

#include <cstdint>

// Starts Winsock once for the process, before the first socket call of any
// part; later calls do nothing. It stays up until the process ends.
void StartWinsock();

// Makes a socket (a SOCKET) non-blocking; false when that failed.
bool MakeNonBlocking(uintptr_t socket);
