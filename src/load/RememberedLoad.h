#pragma once

#include "framework/TMemoryStream.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "protocol/PagePlan.h"
#include "protocol/TSendOutcome.h"

#include <optional>

class TDownloadHost;
class TSerialPort;
#include <vector>

struct TLoadChoice {
    bool Whole = false; // every page of the EEPROM, not only the image's
    bool SinceLast = false; // skip what the board's record says it holds
    // Or skip what this image file holds (the user says the board does), as
    // far as its own pages and one page of zeros.
    const TMemoryStream* SinceFile = nullptr;
    Text SinceName;
    bool KeepLayout = false; // entries the board holds stay where they are
    // The board's web side to remember; empty keeps the one remembered.
    Text VerifyUrl;
    // False: the load forgets the board and records nothing after it (the
    // window, which keeps no state of its own).
    bool Remember = true;
};

// One load of one board, with this machine's record of it: what the load
// goes by, the pages it writes, and the record afterwards. Every writer of a
// board's EEPROM (send, the station, the preview, the window) loads through
// one of these. Once the board answered and the pages are planned, before
// the first page, the board's record is forgotten on the disk (a load that
// cannot forget it writes nothing); after a complete load the record holds
// exactly what the board holds, and after any other ending there is none.
// A load that never reached its plan (the port would not open, no board
// answered) or could not forget the record, and so wrote nothing, leaves the
// record as it was.
class TRememberedLoad : private TPagePlanner {
public:
    TRememberedLoad(TBoardRecords& records, TBoardIdentity board, TLoadChoice choice);

    // The board's record file refused (damaged, foreign); empty when none.
    const Text& Refused() const { return FRefused; }
    // With SinceLast, the line that says what the load assumes; empty
    // without.
    Text Assumption(const TMemoryStream& image) const;
    // The mode a download takes; it plans with this object, which must
    // outlive it.
    TSendMode Mode();
    // The download of image into the board on port, named portName, in this
    // load's mode, then Finish: any ending, an exception too, leaves the
    // record as said above; Note() then holds what Finish said.
    TSendOutcome Send(TDownloadHost& host, TSerialPort& port, TMemoryStream* image,
        const Text& portName, const Text& saveAs = {}, const TSendMode* mode = nullptr);
    const Text& Note() const { return FNote; }
    // After the download: a complete one is recorded, one begun and not
    // complete forgets the board. A line to show (after "tavo: " on the
    // command line) when storing failed.
    Text Finish(bool complete);
    // The board's web side: the one given, or else the one remembered.
    Text VerifyUrl() const;

private:
    struct THeld {
        TMemoryStream Bytes;
        std::vector<bool> Known;
    };
    std::optional<THeld> Held(int eepromSize) const;
    struct TArranged {
        TPagePlan Plan;
        bool PackedAgain = false;
        bool Mixes = false; // no room to survive a stop
    };
    TArranged Arrange(TMemoryStream& image, int eepromSize) const;
    TPagePlan Plan(TMemoryStream& image, int eepromSize, TDownloadHost& host) override;
    bool RecordFits(int eepromSize) const;
    // Forgets the board after a load that began; a line to show when the
    // record cannot be removed.
    Text ForgetAfter();
    // This board's record of an EEPROM of that size, knowing nothing yet.
    TBoardRecord NewRecord(int eepromSize) const;

    TBoardRecords& FRecords;
    TBoardIdentity FBoard;
    TLoadChoice FChoice;
    std::optional<TBoardRecord> FRecord;
    Text FRefused;
    // What the download planned, once it has.
    bool FBegun = false;
    int FEepromSize = 0;
    TPagePlan FPlan;
    TMemoryStream FImage;
    Text FNote;
};
