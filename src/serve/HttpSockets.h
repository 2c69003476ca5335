#pragma once

#include "framework/Text.h"

#include <cstddef>

// The sockets of the web side, apart from its connection rules.

// A non-blocking listening socket on address and port (0: any; set to the one
// taken); raises "Error: Cannot serve HTTP on ADDRESS:PORT".
int OpenListener(const Text& address, int& port);
// A waiting connection, non-blocking, or -1 when none waits.
int AcceptWaiting(int listener);
// Sends what it can of bytes from sent on; false when the peer is gone.
// sent is where the socket's buffer filled, or bytes.size().
bool SendSome(int handle, const Text& bytes, size_t& sent);
// Bytes read into buffer: 0 when none wait, -1 when the peer closed or
// failed.
ptrdiff_t Receive(int handle, char* buffer, size_t size);
void CloseSocket(int handle);
// Ends the sending side: the peer reads the end of the response.
void EndSending(int handle);
