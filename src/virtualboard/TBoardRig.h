#pragma once

#include "framework/BoardRegistry.h"
#include "framework/Text.h"
#include "serve/TBoardLog.h"
#include "virtualboard/TBoardOptions.h"
#include "virtualboard/TBoardStorage.h"
#include "virtualboard/TDeviceLink.h"
#include "virtualboard/TPseudoTerminal.h"
#include "virtualboard/TVirtualBoard.h"

#include <memory>

class THttpServer;

// The whole virtual board assembled from its options, as "tavo board" runs
// it and tests and benchmarks start it on a thread.
class TBoardRig {
public:
    // Raises what each part raises, in the order the user meets them; log
    // takes the log lines.
    TBoardRig(const TBoardOptions& options, TBoardLog::TOutput log);
    ~TBoardRig();
    TBoardRig(const TBoardRig&) = delete;
    TBoardRig& operator=(const TBoardRig&) = delete;

    const Text& Device() const { return FLine.DeviceName(); }
    // The web side's address as the board prints it at the start (its index
    // page, else its root); empty without a web side.
    Text Address() const;
    // The web side's port; 0 without one.
    int HttpPort() const;

    // Logs what the board is and what its EEPROM holds, then serves the line
    // and the web side until stopHandle turns readable.
    void Run(int stopHandle);
    // Whether the EEPROM file missed pages the board stored.
    bool FileLags() const { return FBoard.FileLags(); }

    // Run's loop writes the EEPROM: another thread reads it once Run has
    // returned.
    const TEeprom& Eeprom() const { return FStorage.Eeprom(); }
    TBoardLog& Log() { return FLog; }

private:
    Text FLink;
    TBoardStorage FStorage;
    TPseudoTerminal FLine;
    TDeviceLink FDeviceLink;
    TBoardRegistration FRegistration;
    TBoardLog FLog;
    TVirtualBoard FBoard;
    std::unique_ptr<THttpServer> FHttp;
};
