#include "framework/Exception.h"
#include "load/THttpClient.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <winsock2.h>

namespace {

// One connection on a port of its own: takes the request, sends answer as
// it is (or nothing, when silent), then closes.
class TOneAnswer {
public:
    explicit TOneAnswer(std::string answer, bool silent = false)
    {
        WSADATA data {};
        WSAStartup(MAKEWORD(2, 2), &data);
        FListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int size = sizeof address;
        getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &size);
        Port = ntohs(address.sin_port);
        listen(FListen, 1);
        FThread = std::thread([this, answer, silent] {
            const SOCKET peer = accept(FListen, nullptr, nullptr);
            char buffer[4096];
            while (Request.find("\r\n\r\n") == std::string::npos) {
                const int n = recv(peer, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                Request.append(buffer, static_cast<size_t>(n));
            }
            if (silent)
                recv(peer, buffer, sizeof buffer, 0); // until the client gives up
            else
                send(peer, answer.data(), static_cast<int>(answer.size()), 0);
            closesocket(peer);
        });
    }
    ~TOneAnswer()
    {
        FThread.join();
        closesocket(FListen);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port) + "/"; }

    unsigned short Port = 0;
    std::string Request;

private:
    SOCKET FListen = INVALID_SOCKET;
    std::thread FThread;
};

std::string FetchError(const std::string& url, const std::string& path,
    std::chrono::milliseconds transfer = std::chrono::seconds(10))
{
    try {
        THttpClient(url, std::chrono::seconds(5), transfer).Get(path, 1 << 20);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "no error";
}

TEST(THttpClientWin32, GivesTheAnswerByteForByteAsSent)
{
    // A damaged status line and bytes past the Content-Length are the board's answer too.
    const std::string answer = "HTPP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nabcdef";
    TOneAnswer server(answer);
    THttpClient client(server.Url());
    EXPECT_EQ(client.Get("/a%20b.htm?x", 1 << 20), answer);
    EXPECT_EQ(server.Request.substr(0, 27), "GET /a%20b.htm?x HTTP/1.1\r\n");
}

TEST(THttpClientWin32, StopsReadingAtTheLimit)
{
    TOneAnswer server("HTTP/1.1 200 OK\r\n\r\n" + std::string(100000, 'x'));
    EXPECT_EQ(THttpClient(server.Url()).Get("/", 21), "HTTP/1.1 200 OK\r\n\r\nxx");
}

TEST(THttpClientWin32, SaysWhyNothingCame)
{
    unsigned short closedPort = 0;
    {
        TOneAnswer probe("");
        closedPort = probe.Port;
        THttpClient(probe.Url()).Get("/", 1 << 20);
    }
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort);
    EXPECT_EQ(FetchError(closed, "/x"),
        "Error: Cannot fetch " + closed + "/x: Couldn't connect to server");

    TOneAnswer silent("", true);
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port);
    EXPECT_EQ(FetchError(url + "/", "/", std::chrono::milliseconds(200)),
        "Error: Cannot fetch " + url + "/: Timeout was reached");
}

} // namespace
