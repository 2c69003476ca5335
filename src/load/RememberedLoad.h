#pragma once

#include "framework/TMemoryStream.h"
#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "protocol/PagePlan.h"

#include <optional>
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
};

// One load of one board, with this machine's record of it: what the load
// goes by, the pages it writes, and the record afterwards.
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
    // After the download: a complete one is recorded, one begun and not
    // complete forgets the board. A line to show when storing failed.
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
};
