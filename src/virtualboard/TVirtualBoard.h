#pragma once

#include "framework/Text.h"
#include "image/TFileDataReader.h"
#include "serve/TBoardLog.h"
#include "virtualboard/TBoardProtocol.h"
#include "virtualboard/TEeprom.h"

#include <chrono>

class TEepromFile;
class THttpServer;
class TPseudoTerminal;

// The virtual board's one thread: serves the serial line and, when there is
// one, the web side from a single poll() until it is told to stop. One
// thread is enough and keeps the EEPROM unshared: every web step is a
// non-blocking call moving at most a few KiB (a head read, one response
// written into the socket buffer), so a round over all the web side's
// connections takes well under a millisecond, against the serial side's
// timing in tenths of a second (the tool's pauses, QuietLine).
class TVirtualBoard {
public:
    using TClock = std::chrono::steady_clock;
    // A page write that stops for this long was cut short; the next byte
    // starts a new command.
    static constexpr std::chrono::milliseconds QuietLine { 1000 };

    // file (may be null) receives every page as soon as it is stored; when
    // a write to it fails, the board says why once and goes on with the
    // EEPROM in memory alone. log (may be null: no log) is served by Run's
    // loop.
    TVirtualBoard(TEeprom& eeprom, TEepromFile* file, TPseudoTerminal& line, TBoardLog* log);

    // Answers the web side's requests from the EEPROM; logs each.
    Text Answer(const Text& head);
    // Where the EEPROM's site starts, as the address to print.
    Text IndexPath() const;
    void Log(const Text& text) const;

    // Until stopHandle becomes readable; http may be null. With a web side,
    // each download that leaves a whole image is followed by the site's
    // address.
    void Run(int stopHandle, THttpServer* http);
    // Whether pages stored since a failed write are missing from the file.
    bool FileLags() const { return FFileError != 0; }

private:
    TFileDataReader Reader() const;
    void ServiceLine(TClock::time_point now);
    void LineWentQuiet();
    void KeepInFile(unsigned address);
    // One log line for the pages stored since the last one.
    void ReportPages();

    TEeprom& FEeprom;
    TEepromFile* FFile;
    int FFileError = 0; // of the first write that failed
    int FPagesNotKept = 0; // since then, that one included
    unsigned FFirstNotKept = 0;
    THttpServer* FHttp = nullptr; // while Run serves one
    TPseudoTerminal& FLine;
    TBoardLog FQuiet { TBoardLog::TOutput() };
    TBoardLog& FLog; // the one given, else FQuiet
    TBoardProtocol FProtocol;
    TClock::time_point FLastByte;
    bool FLineBusy = false;
    int FPages = 0;
    unsigned FFirstPage = 0;
    unsigned FLastPage = 0;
};
