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

// The virtual board's one thread: the serial line and the web side on one
// poll(); every web step is short, so one thread keeps the line's timing.
class TVirtualBoard {
public:
    using TClock = std::chrono::steady_clock;
    // A page write that stops for this long was cut short; the next byte
    // starts a new command.
    static constexpr std::chrono::milliseconds QuietLine { 1000 };

    // file (may be null) gets every page as it is stored, and when it fails
    // the board goes on from memory; log (may be null) is served by Run.
    TVirtualBoard(TEeprom& eeprom, TEepromFile* file, TPseudoTerminal& line, TBoardLog* log);

    // Answers the web side's requests from the EEPROM; logs each.
    Text Answer(const Text& head);
    // Where the EEPROM's site starts, as the address to print.
    Text IndexPath() const;
    void Log(const Text& text) const;

    // Until stopHandle becomes readable; http may be null.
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
