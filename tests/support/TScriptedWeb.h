#pragma once

#include "framework/Text.h"
#include "support/TLoopThread.h"

#include <functional>

// A hostile or unlucky web server on a thread of its own: it takes one
// connection at a time, reads the request's head and lets the test's script
// answer on the socket as it likes (endlessly, cut short, reset), then
// closes the connection unless the script did.
class TScriptedWeb {
public:
    // script(path, socket): path as the request line gives it.
    using TScript = std::function<void(const Text& path, int socket)>;

    explicit TScriptedWeb(TScript script);
    ~TScriptedWeb();
    TScriptedWeb(const TScriptedWeb&) = delete;
    TScriptedWeb& operator=(const TScriptedWeb&) = delete;

    Text Url() const { return "http://127.0.0.1:" + std::to_string(FPort); }

private:
    void Loop(int stopHandle);

    TScript FScript;
    int FPort = 0; // before FListener, which sets it
    int FListener = -1;
    TLoopThread FLoop; // last: it stops before the rest goes
};

// Sends chunk after chunk until the client stops reading and closes.
void SendEndlessly(int socket, const Text& head, char fill);
// Closes the socket with a reset instead of an orderly end.
void ResetConnection(int socket);
