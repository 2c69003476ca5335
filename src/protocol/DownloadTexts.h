#pragma once

#include "protocol/PagePlan.h"
#include "protocol/TSendOutcome.h"

// What a front end says of a download beyond the window's boxes, in one
// place for one board and for several.

// "Error: Download stopped after 12 of 64 pages"
Text DownloadStoppedText(const TSendOutcome& outcome);
// The line below it: what the board holds now and how to finish. A board
// left with part of the new site serves neither site whole; one that got
// every page of the image holds the new site. Every ending before the last
// page gets these two lines: a stop, a write error, a board gone quiet.
Text DownloadStoppedDetail(const TSendOutcome& outcome, const TSendMode& mode);
// The same account for a download that failed after its plan, from the
// pages it reached: "Stopped after 12 of 64 pages. The board now holds ...".
Text DownloadFailedAccount(const TSendOutcome& reached, const TSendMode& mode);

// "Error: Unable to find QV on PORT"
Text NoBoardText(const Text& portName);
// The line below it: what to try.
Text NoBoardDetail(const Text& portName);
