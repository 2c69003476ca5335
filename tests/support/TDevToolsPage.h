#pragma once

#include "framework/Text.h"

// A page of a browser driven over the DevTools protocol (a WebSocket), for
// tests that read what a page shows while it runs: headless Chromium
// started with --remote-debugging-port. Closes its connection when it goes.
class TDevToolsPage {
public:
    // The first page whose address is url, of the browser whose debugging
    // port is written in profile's DevToolsActivePort; Connected() tells.
    TDevToolsPage(const Text& profile, const Text& url);
    ~TDevToolsPage();
    TDevToolsPage(const TDevToolsPage&) = delete;
    TDevToolsPage& operator=(const TDevToolsPage&) = delete;

    bool Connected() const { return FSocket >= 0; }
    // What a JavaScript expression that gives a string gave; "" on any
    // failure.
    Text Evaluate(const Text& expression);

private:
    bool SendFrame(const Text& payload);
    Text ReadFrame();

    int FSocket = -1;
    int FNextId = 1;
};
