#include "support/TDevToolsPage.h"

#include "support/Bytes.h"
#include "support/RawHttp.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A JSON string's value after key, its escapes undone as far as tests need.
Text JsonValue(const Text& json, const Text& key)
{
    const Text mark = "\"" + key + "\":\"";
    size_t at = json.find(mark);
    if (at == Text::npos)
        return {};
    Text value;
    for (at += mark.size(); at < json.size() && json[at] != '"'; ++at) {
        if (json[at] == '\\' && at + 1 < json.size()) {
            const char c = json[++at];
            value += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else
            value += json[at];
    }
    return value;
}

bool ReadExactly(int socket, char* buffer, size_t count)
{
    while (count > 0) {
        pollfd fd { socket, POLLIN, 0 };
        if (::poll(&fd, 1, 20000) != 1)
            return false;
        const ssize_t n = ::recv(socket, buffer, count, 0);
        if (n <= 0)
            return false;
        buffer += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// A head up to its empty line.
Text ReadHead(int socket)
{
    Text head;
    char c;
    while (head.find("\r\n\r\n") == Text::npos && ReadExactly(socket, &c, 1))
        head += c;
    return head;
}

// The browser's list of pages; it keeps the connection, so the body is
// read by its length.
Text ListTargets(int port)
{
    const int socket = ConnectLocal(port);
    if (socket < 0)
        return {};
    Text body;
    if (SendAll(socket, "GET /json/list HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) {
        const Text head = ReadHead(socket);
        const size_t length = head.find("Content-Length:");
        if (length != Text::npos) {
            body.resize(std::stoul(head.substr(length + 15)));
            if (!ReadExactly(socket, body.data(), body.size()))
                body.clear();
        }
    }
    ::close(socket);
    return body;
}

} // namespace

TDevToolsPage::TDevToolsPage(const Text& profile, const Text& url)
{
    const Text active = ReadFile(profile + "/DevToolsActivePort");
    if (active.empty())
        return;
    const int port = std::stoi(active);
    const Text list = ListTargets(port);
    // Each target lists its "url" before its "webSocketDebuggerUrl".
    const size_t page = list.find("\"url\": \"" + url + "\"");
    const size_t ws = list.find("ws://", page);
    if (page == Text::npos || ws == Text::npos)
        return;
    const size_t path = list.find('/', ws + 5);
    const Text target = list.substr(path, list.find('"', path) - path);

    FSocket = ConnectLocal(port);
    // No Origin field: the browser then takes the connection as a tool's.
    const Text upgrade = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (FSocket < 0 || !SendAll(FSocket, upgrade)
        || ReadHead(FSocket).rfind("HTTP/1.1 101", 0) != 0) {
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
    }
}

TDevToolsPage::~TDevToolsPage()
{
    if (FSocket >= 0)
        ::close(FSocket);
}

bool TDevToolsPage::SendFrame(const Text& payload)
{
    // A client's frame is masked; a zero mask leaves the payload as it is.
    Text frame = "\x81";
    if (payload.size() < 126)
        frame += static_cast<char>(0x80 | payload.size());
    else {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>((payload.size() >> 8) & 0xFF);
        frame += static_cast<char>(payload.size() & 0xFF);
    }
    frame += Text(4, '\0');
    return SendAll(FSocket, frame + payload);
}

Text TDevToolsPage::ReadFrame()
{
    unsigned char head[2];
    if (!ReadExactly(FSocket, reinterpret_cast<char*>(head), 2))
        return {};
    uint64_t length = head[1] & 0x7F;
    const int extra = length == 126 ? 2 : length == 127 ? 8 : 0;
    if (extra > 0) {
        unsigned char bytes[8];
        if (!ReadExactly(FSocket, reinterpret_cast<char*>(bytes), static_cast<size_t>(extra)))
            return {};
        length = 0;
        for (int i = 0; i < extra; ++i)
            length = (length << 8) | bytes[i];
    }
    Text payload(static_cast<size_t>(length), '\0');
    return ReadExactly(FSocket, payload.data(), payload.size()) ? payload : Text();
}

Text TDevToolsPage::Evaluate(const Text& expression)
{
    if (FSocket < 0)
        return {};
    const int id = FNextId++;
    Text quoted;
    for (const char c : expression)
        quoted += c == '"' || c == '\\' ? Text("\\") + c : Text(1, c);
    if (!SendFrame("{\"id\":" + std::to_string(id)
            + ",\"method\":\"Runtime.evaluate\",\"params\":{\"expression\":\"" + quoted
            + "\",\"returnByValue\":true}}"))
        return {};
    for (;;) {
        const Text message = ReadFrame();
        if (message.empty())
            return {};
        if (message.find("\"id\":" + std::to_string(id) + ",") != Text::npos)
            return JsonValue(message, "value");
    }
}
