#pragma once

#include "framework/Text.h"

#include <chrono>
#include <cstddef>
#include <vector>

// A client on plain sockets, for the web side's connection rules.

// A connection to 127.0.0.1:port, or -1.
int ConnectLocal(int port);
// count connections to 127.0.0.1:port; none when one could not be made.
std::vector<int> ConnectMany(int port, size_t count);
// Sends all of request on socket; false when it could not.
bool SendAll(int socket, const Text& request);
// All that comes back until the peer closes (or nothing more comes within
// timeout); closes the socket.
Text ReadToEnd(int socket, std::chrono::milliseconds timeout = std::chrono::seconds(20));
// The Host field a browser sends to 127.0.0.1:port, with its line end.
Text LocalHost(int port);
// A request on a connection of its own and all that comes back.
Text Exchange(int port, const Text& request);
