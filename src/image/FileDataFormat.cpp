/*
 * Assembles a complete HTTP response header by appending its parts in a fixed order.
 */
#include "image/FileDataFormat.h"

#include <string>

Text HttpHeader(const Text& status, int64_t n, const Text& contentType, const Text& extraFields)
{
    Text header;
    // The fixed text is 89 bytes and an int64_t at most 20 characters, so no append reallocates.
    header.reserve(96 + status.size() + 20 + contentType.size() + extraFields.size());
    header += "HTTP/1.1 ";
    header += status;
    header += "\r\nContent-Length: ";
    header += std::to_string(n);
    header += "\r\nServer: QV Web Server\r\nContent-Type: ";
    header += contentType;
    header += "\r\n";
    header += extraFields;
    header += "Connection: close\r\n\r\n";
    return header;
}
