#include "serve/THttpServer.h"
#include "support/RawHttp.h"
#include "support/RawProbe.h"
#include "support/TBoardThread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The serial line is served while every place of the web side is taken by
// connections that will not time out for long, and more wait in the
// backlog: the probe is answered on the same loop all the same.
TEST(VirtualBoardBusyWeb, SerialLineServedWhileTheWebSideIsFull)
{
    TBoardThread board({ .Size = 1024, .HttpPort = 0, .Timeout = 60, .Quiet = true });

    const std::vector<int> busy = ConnectMany(board.HttpPort(), THttpServer::MaxClients + 8);
    ASSERT_EQ(busy.size(), THttpServer::MaxClients + 8);
    // Half of them stuck halfway through a head.
    for (size_t i = 1; i < busy.size(); i += 2) {
        ASSERT_TRUE(SendAll(busy[i], "GET /index.html HTTP/1.1\r\n"));
    }

    const int device = ::open(board.Device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(device, 0);
    EXPECT_EQ(RawProbe(device), Text("\x23\x04", 2));

    ::close(device);
    for (const int s : busy)
        ::close(s);
    board.Stop();
}

} // namespace
