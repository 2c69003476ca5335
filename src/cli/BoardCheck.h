#pragma once

#include "cli/TConsole.h"
#include "image/SiteImage.h"
#include "load/BoardRecords.h"
#include "serial/TPortRoots.h"

class TJsonEvents;

namespace CLI {
class Validator;
}

// Refuses, as a usage error, a URL that is no board address (BoardUrlFault).
CLI::Validator BoardUrlOption();

// What a send checks after a complete load of one board.
struct TSentBoard {
    Text Port; // the resolved port name
    Text Url; // the board's web side; empty: no check
    // What the load went by ("what this machine last loaded", OLD's name);
    // empty when it wrote the image's pages whatever the board held, and a
    // failed check calls for no repair.
    Text Assumed;
    bool Whole = false; // the repair writes every page of the EEPROM
    const TMemoryStream* Image = nullptr; // packed, as built
    const TSiteImage* Site = nullptr; // no files: the image alone, by its slots
    Text Prefix; // in front of each line: "PORT: " with several boards
};

// The board's web side checked as verify checks it; when a path differs
// and the load went by what the board was thought to hold, the whole image
// written and checked again. One line per look and one for the repair;
// their events to json when given. The status is 0 only when the last
// check passed.
int CheckSentBoard(TConsole& console, TJsonEvents* json, const TSentBoard& sent,
    TBoardRecords& records, const TPortRoots& roots);
