#pragma once

#include "framework/Text.h"

#include <cstdint>

class TFileDataReader;

// What the board sends back for one request, and how it chose it.
struct TBoardAnswer {
    Text Response;
    Text Method;
    Text Path; // without the query; empty for a malformed request
    int Status = 0; // 400, 405 or the board's own 404; 0 for a stored response
    int Slot = -1; // the path's Reference, -1 when no slot was read
    uint16_t Offset = 0;
};

// Answers a request head as the board's firmware does from its EEPROM:
// Reference, slot, entry, and the stored response as it is.
TBoardAnswer AnswerRequest(const TFileDataReader& eeprom, const Text& head);

// For a malformed head or one too long.
Text BadRequestResponse();
// For a head that began but did not end in time.
Text RequestTimeoutResponse();
// For a request that names a host other than the server's.
Text MisdirectedResponse();
// For a request that the server has no room to serve now.
Text ServiceUnavailableResponse();

// The site's address: "/index.html" or "/index.htm" when the image has that
// entry, else "/" (which is no file on the board).
Text IndexPath(const TFileDataReader& eeprom);

// The log line for one answer.
Text AnswerLogLine(const TBoardAnswer& answer);
