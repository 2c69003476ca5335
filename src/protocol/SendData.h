#pragma once

#include "framework/Text.h"
#include "protocol/PagePlan.h"
#include "protocol/TSendOutcome.h"

class TDownloadHost;
class TMemoryStream;
class TSerialPort;

// "Send Data": saves the image to saveAs (nothing is saved when it is empty),
// finds the QV board on portName and writes the image into its whole EEPROM,
// 32-byte pages padded with 0x00. Outcomes go to the host's boxes; failures of
// the port or of the file come as exceptions, with the port closed, the
// cursor back to default and the bar at 0. A call refused by an already open
// port leaves the download that holds it alone. A mode other than the whole
// EEPROM (the command line's) writes the pages PlanPages picks, the bar
// following those, and its "Download complete" says how many pages were
// written and skipped. The host's Terminated is asked before each page: a
// stop before the first page writes none, and one during the last page
// leaves the download complete.
// The outcome: Complete when every planned page was written, Stopped with
// the count when a stop came first, neither when it failed (a box said why).
TSendOutcome SendData(TDownloadHost& host, TSerialPort& port, TMemoryStream* fileData,
    const Text& portName, const Text& saveAs = "Test.dat", const TSendMode& mode = {});
