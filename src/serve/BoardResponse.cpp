#include "serve/BoardResponse.h"

#include "framework/OutputField.h"
#include "framework/TwoHexDigits.h"
#include "image/FileDataFormat.h"
#include "image/TFileDataReader.h"
#include "serve/TRequestHead.h"
#include "site/TFileRecord.h"

namespace {

// A response the board makes itself rather than one stored in its EEPROM.
Text OwnResponse(const Text& status, const Text& body, const Text& extra = Text())
{
    return HttpHeader(status, static_cast<int64_t>(body.size()), "text/html", extra) + body;
}

} // namespace

Text BadRequestResponse()
{
    return OwnResponse("400 Bad Request", "<h1>400 Bad Request</h1>");
}

Text RequestTimeoutResponse()
{
    return OwnResponse("408 Request Timeout", "<h1>408 Request Timeout</h1>");
}

Text MisdirectedResponse()
{
    return OwnResponse("421 Misdirected Request", "<h1>421 Misdirected Request</h1>");
}

Text ServiceUnavailableResponse()
{
    return OwnResponse("503 Service Unavailable", "<h1>503 Service Unavailable</h1>");
}

TBoardAnswer AnswerRequest(const TFileDataReader& eeprom, const Text& head)
{
    TBoardAnswer answer;
    if (!ParseRequestLine(head, answer.Method, answer.Path)) {
        answer.Status = 400;
        answer.Response = BadRequestResponse();
        return answer;
    }
    const bool headOnly = answer.Method == "HEAD";
    if (answer.Method != "GET" && !headOnly) {
        answer.Status = 405;
        answer.Response = OwnResponse(
            "405 Method Not Allowed", "<h1>405 Method Not Allowed</h1>", "Allow: GET, HEAD\r\n");
        return answer;
    }

    answer.Slot = TFileRecord::Filename2Reference(answer.Path);
    answer.Offset = eeprom.Slot(answer.Slot);
    if (answer.Offset != 0)
        answer.Response = eeprom.Response(answer.Offset);
    // Nothing stored there (a blank chip reads 0xFFFF): the board's own 404 too.
    if (answer.Response.empty()) {
        answer.Status = 404;
        answer.Response = OwnResponse("404 Not Found", "<h1>404 Not Found</h1>");
    }
    if (headOnly) {
        const size_t end = answer.Response.find("\r\n\r\n");
        if (end != Text::npos)
            answer.Response.resize(end + 4);
    }
    return answer;
}

Text IndexPath(const TFileDataReader& eeprom)
{
    const uint16_t fallback = eeprom.Fallback();
    for (const char* path : { "/index.html", "/index.htm" }) {
        const uint16_t offset = eeprom.Slot(TFileRecord::Filename2Reference(path));
        if (offset != 0 && offset != fallback && !eeprom.Response(offset).empty())
            return path;
    }
    return "/";
}

Text AnswerLogLine(const TBoardAnswer& answer)
{
    Text line = "http: ";
    if (answer.Status == 400)
        line += "400, malformed request line";
    else if (answer.Status == 405)
        line += "405, " + Field(answer.Method);
    else
        line += answer.Method + " " + Field(answer.Path) + " slot "
            + TwoHexDigits(static_cast<unsigned>(answer.Slot)) + " -> "
            + std::to_string(answer.Offset) + (answer.Status == 404 ? ", own 404" : "");
    return line;
}
