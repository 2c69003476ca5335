#pragma once

#include "framework/TMemoryStream.h"
#include "framework/Text.h"

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A whole file's bytes; empty when it cannot be read.
inline Text ReadFile(const Text& name)
{
    std::ifstream in(name, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

// Everything a descriptor gives until its end, e.g. a pipe whose writing
// end is closed.
inline Text ReadAll(int fd)
{
    Text got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    return got;
}

// A stream's bytes, or any buffer's.
inline Text Bytes(const uint8_t* memory, int64_t size)
{
    return Text(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
}

inline Text Bytes(const TMemoryStream& stream)
{
    return Bytes(stream.Memory(), stream.Size());
}

// What a whole download leaves in an EEPROM of size bytes: the image, then zeros.
inline Text Downloaded(const Text& image, size_t size)
{
    return image + Text(size - image.size(), '\0');
}

// The response header the board expects in front of a file, written out here
// on its own so that tests do not take it from the code they check.
inline Text ExpectedHeader(const Text& contentLength, const Text& contentType)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + contentLength + "\r\nServer: QV Web Server\r\n"
        + "Content-Type: " + contentType + "\r\nConnection: close\r\n\r\n";
}

inline Text ExpectedHeader(size_t contentLength, const Text& contentType)
{
    return ExpectedHeader(std::to_string(contentLength), contentType);
}
