#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <vector>

class TDownloadHost;
class TMemoryStream;

struct TPagePlan {
    std::vector<bool> Write; // one per page of the EEPROM
    int Written = 0;
    int Skipped = 0; // the EEPROM's other pages
    // The table's pages after every other: a stop leaves the old table
    // leading to the old entries, which the new ones were put beside.
    bool TableLast = false;
};

// The pages to write, in the order they are written.
std::vector<size_t> WriteOrder(const TPagePlan& plan);

// Picks the pages just before the first, once the board's size is known; it
// may lay the image out anew (a load above this folder does).
class TPagePlanner {
public:
    virtual TPagePlan Plan(TMemoryStream& image, int eepromSize, TDownloadHost& host) = 0;

protected:
    ~TPagePlanner() = default;
};

// Which pages a download writes. The window always writes the whole EEPROM;
// the command line may write less.
struct TSendMode {
    // Only the image's pages and one page of zeros behind them: the bytes
    // further on keep their old content, which no slot of the image reaches.
    bool Quick = false;
    // What the board holds, followed by zeros: pages that hold it already are
    // left out. Null when unknown.
    const TMemoryStream* Since = nullptr;
    // The file Since was read from, for what a message tells the user.
    Text SinceName;
    // Which pages of Since are known, one flag a page; empty when all are.
    // An unknown page is written whenever the plan reaches it.
    std::vector<bool> SinceKnown;
    // When set, picks the pages in place of PlanPages.
    TPagePlanner* Planner = nullptr;

    bool WholeEeprom() const { return !Quick && !Since && !Planner; }
};

// The pages to write for an image no larger than the EEPROM; a Since image
// larger than it raises before any page is written.
TPagePlan PlanPages(const TMemoryStream& image, int eepromSize, const TSendMode& mode);
