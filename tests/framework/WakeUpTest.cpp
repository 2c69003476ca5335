#include "framework/WakeUp.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>

namespace {

bool Readable(const TWakeUp& wakeUp)
{
    pollfd entry { wakeUp.Handle(), POLLIN, 0 };
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

} // namespace

// Wakes a poll loop however often it is rung, a signal handler's way: never
// blocking on a full handle, errno kept; drained, the loop may wait again.
TEST(TWakeUp, WakesWithoutBlockingAndDrainsForTheNextWait)
{
    TWakeUp wakeUp;
    ASSERT_GE(wakeUp.Handle(), 0);
    EXPECT_FALSE(Readable(wakeUp));

    errno = EINTR;
    for (int i = 0; i < 100000; ++i)
        wakeUp.Wake();
    EXPECT_EQ(errno, EINTR);
    EXPECT_TRUE(Readable(wakeUp));

    wakeUp.Drain();
    EXPECT_FALSE(Readable(wakeUp));
    wakeUp.Wake();
    EXPECT_TRUE(Readable(wakeUp));
}
