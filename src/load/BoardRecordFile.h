#pragma once

#include "load/BoardRecords.h"

// A record as its file holds it: text lines with the board and the pages
// known, then the known pages' bytes, with a checksum over all of it.
Text RecordFileText(const TBoardRecord& record);

// The record of a file's bytes; raises an Exception that says what is wrong
// when they are no record of this program or a damaged one.
TBoardRecord ParseRecordFile(const Text& bytes);

// A file name for a board's id: its plain characters and a hash of it all.
Text RecordFileName(const Text& id);
