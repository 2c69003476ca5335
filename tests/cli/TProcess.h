#pragma once

#include "framework/Text.h"
#include "support/TRunResult.h"

#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <vector>

using namespace std::chrono_literals;

// Runs a program (looked up in PATH) to its end with stdin from /dev/null;
// one that has not ended after timeout is killed and fails the test.
TRunResult RunProgram(const std::vector<Text>& argv, std::chrono::milliseconds timeout = 20s);
// The same for the tavo program under test.
TRunResult RunTavo(const std::vector<Text>& args, std::chrono::milliseconds timeout = 20s);
// The tavo program as on another machine: with user folders of its own
// below userRoot (a temporary folder), while this process keeps the test's.
TRunResult RunTavoElsewhere(const Text& userRoot, const std::vector<Text>& args);

// A program left running beside the test, e.g. a board. Whatever happens in
// the test, it is killed and reaped when the object goes.
class TChildProcess {
public:
    explicit TChildProcess(const std::vector<Text>& argv);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // The next line of its stdout without the line end; empty (and a failed
    // test) when none came in time.
    Text ReadLine(std::chrono::milliseconds timeout = 5s);
    // Signals it and waits for its end: its exit status, or -1 (and a failed
    // test) when it did not end in time.
    int Stop(int signal = SIGTERM, std::chrono::milliseconds timeout = 5s);

private:
    pid_t FPid = -1;
    int FOut = -1;
    Text FBuffer;
};

// tavo board with the given options, its device and (with --http) its URL
// read from its first lines.
class TTavoBoard {
public:
    explicit TTavoBoard(const std::vector<Text>& options);

    const Text& Device() const { return FDevice; }
    // The address as printed, and the site's root ("http://HOST:PORT/").
    const Text& Address() const { return FAddress; }
    const Text& Url() const { return FUrl; }
    int Stop(int signal = SIGTERM) { return FProcess.Stop(signal); }

private:
    TChildProcess FProcess;
    Text FDevice;
    Text FAddress;
    Text FUrl;
};

// The port of an address such as "http://127.0.0.1:PORT/index.html".
int PortOf(const Text& url);
