#include "image/FileDataFormat.h"

#include <string>

Text ResponseHeader(int64_t n, const Text& contentType)
{
    Text header;
    header.reserve(96 + 20 + contentType.size());
    header += "HTTP/1.1 200 OK\r\nContent-Length: ";
    header += std::to_string(n);
    header += "\r\nServer: QV Web Server\r\nContent-Type: ";
    header += contentType;
    header += "\r\nConnection: close\r\n\r\n";
    return header;
}

uint16_t ReadWord(const uint8_t* image, int64_t offset)
{
    return static_cast<uint16_t>((image[offset] << 8) | image[offset + 1]);
}
