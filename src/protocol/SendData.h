#pragma once

#include "framework/Text.h"
#include "protocol/PagePlan.h"
#include "protocol/TSendOutcome.h"

class TDownloadHost;
class TMemoryStream;
class TSerialPort;

// "Send Data": saves the image to saveAs (unless empty), probes the board on
// portName and writes the pages mode picks (by default the whole EEPROM).
// Failures raise with the port closed; a stop is asked before each page.
TSendOutcome SendData(TDownloadHost& host, TSerialPort& port, TMemoryStream* fileData,
    const Text& portName, const Text& saveAs = "Test.dat", const TSendMode& mode = {});
