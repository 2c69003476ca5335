#include "download/ECommError.h"
#include "download/TComm.h"
#include "support/CommErrorOf.h"
#include "support/TFakeBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>

// What a pseudo-terminal cannot show, shown through the system-call seam: the
// real calls on a fake board's line, with one call or another made to fail,
// to stall or to report a queue that never drains.

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

Text IoctlName(unsigned long request)
{
    switch (request) {
    case TIOCEXCL:
        return "ioctl TIOCEXCL";
    case TIOCNXCL:
        return "ioctl TIOCNXCL";
    case TIOCMBIC:
        return "ioctl TIOCMBIC";
    case TIOCOUTQ:
        return "ioctl TIOCOUTQ";
    default:
        return "ioctl other";
    }
}

class TScriptedSys : public TPosixSerialSys {
public:
    enum class TWrites { Real, OneByteEach, Stalled, Interrupted };

    struct TCall {
        Text Name;
        int Arg;
    };

    // Call number Occurrence (from 1) of Name fails with Error.
    struct TFailure {
        Text Name;
        int Occurrence;
        int Error;
    };

    std::vector<TFailure> Failures;
    // How settings read back after the first read differ from the device's.
    void (*AlterReadBack)(termios&) = nullptr;
    // What TIOCOUTQ reports, one entry a call, the last one for ever; the
    // device's answer when empty.
    std::vector<int> Queue;
    TWrites Writes = TWrites::Real;
    // Reads interrupted before one gets through; below 0, all of them.
    int ReadInterruptions = 0;
    // When not 0, every read fails with it.
    int ReadError = 0;

    std::vector<TCall> Calls;
    std::set<int> OpenDescriptors;

    int Open(const char* path, int flags) override
    {
        if (Failed("open", 0))
            return -1;
        const int fd = TPosixSerialSys::Open(path, flags);
        if (fd >= 0)
            OpenDescriptors.insert(fd);
        return fd;
    }
    int Close(int fd) override
    {
        Failed("close", 0);
        OpenDescriptors.erase(fd);
        return TPosixSerialSys::Close(fd);
    }
    int Flock(int fd, int operation) override
    {
        return Failed("flock", operation) ? -1 : TPosixSerialSys::Flock(fd, operation);
    }
    int Fstat(int fd, struct stat* info) override
    {
        return Failed("fstat", 0) ? -1 : TPosixSerialSys::Fstat(fd, info);
    }
    int Ioctl(int fd, unsigned long request, int* arg) override
    {
        if (Failed(IoctlName(request), arg ? *arg : 0))
            return -1;
        if (request == TIOCOUTQ && !Queue.empty()) {
            *arg = Queue.front();
            if (Queue.size() > 1)
                Queue.erase(Queue.begin());
            return 0;
        }
        return TPosixSerialSys::Ioctl(fd, request, arg);
    }
    int TcGetAttr(int fd, termios* settings) override
    {
        if (Failed("tcgetattr", 0))
            return -1;
        const int result = TPosixSerialSys::TcGetAttr(fd, settings);
        if (AlterReadBack && FCounts["tcgetattr"] > 1)
            AlterReadBack(*settings);
        return result;
    }
    int TcSetAttr(int fd, int when, const termios* settings) override
    {
        return Failed("tcsetattr", 0) ? -1 : TPosixSerialSys::TcSetAttr(fd, when, settings);
    }
    int TcFlush(int fd, int queue) override
    {
        return Failed("tcflush", queue) ? -1 : TPosixSerialSys::TcFlush(fd, queue);
    }
    ssize_t Read(int fd, void* buffer, size_t count) override
    {
        if (Failed("read", 0))
            return -1;
        if (ReadError != 0) {
            errno = ReadError;
            return -1;
        }
        if (ReadInterruptions != 0) {
            ReadInterruptions -= ReadInterruptions > 0 ? 1 : 0; // below 0: for ever
            errno = EINTR;
            return -1;
        }
        return TPosixSerialSys::Read(fd, buffer, count);
    }
    ssize_t Write(int fd, const void* buffer, size_t count) override
    {
        if (Failed("write", 0))
            return -1;
        switch (Writes) {
        case TWrites::OneByteEach:
            return TPosixSerialSys::Write(fd, buffer, std::min<size_t>(count, 1));
        case TWrites::Stalled:
            errno = EAGAIN;
            return -1;
        case TWrites::Interrupted:
            errno = EINTR;
            return -1;
        case TWrites::Real:
            break;
        }
        return TPosixSerialSys::Write(fd, buffer, count);
    }
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override
    {
        if (Writes == TWrites::Stalled) { // the driver never takes more
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return 0;
        }
        return TPosixSerialSys::Poll(fds, count, timeoutMs);
    }

    bool Called(const Text& name, int arg) const
    {
        return std::any_of(Calls.begin(), Calls.end(),
            [&](const TCall& call) { return call.Name == name && call.Arg == arg; });
    }
    std::size_t IndexOf(const Text& name, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < Calls.size(); ++i)
            if (Calls[i].Name == name)
                return i;
        return Calls.size();
    }

private:
    bool Failed(const Text& name, int arg)
    {
        Calls.push_back({ name, arg });
        const int occurrence = ++FCounts[name];
        for (const TFailure& failure : Failures)
            if (failure.Name == name && failure.Occurrence == occurrence) {
                errno = failure.Error;
                return true;
            }
        return false;
    }

    std::map<Text, int> FCounts;
};

class TCommSeam : public testing::Test {
protected:
    // The timeouts are cut to 50 ms so that cases meant to run into them end soon; the time limits
    // checked for Write below rest on this value.
    TCommSeam()
    {
        Comm.SetDeviceName(Board.DevicePath());
        Comm.WriteTimeout = 50ms;
        Comm.ReadTimeout = 50ms;
    }

    // The order matters: Comm is built on Sys, and members are destroyed in reverse, so the port
    // goes first while its calls and the board's line still exist.
    TFakeBoard Board;
    TScriptedSys Sys;
    TComm Comm { Sys };
};

TEST_F(TCommSeam, OpenHoldsDtrAndRtsOffWhereTheDeviceHasThem)
{
    // ENOTTY and EINVAL count as a device without modem lines, so Open goes on. EIO means the
    // lines may exist but could not be set, and Open must fail.
    struct TCase {
        int Error; // of TIOCMBIC; 0: the call as the terminal answers it
        bool Opens;
    } const cases[] = { { 0, true }, { ENOTTY, true }, { EINVAL, true }, { EIO, false } };
    for (const TCase& c : cases) {
        TScriptedSys sys;
        if (c.Error != 0)
            sys.Failures = { { "ioctl TIOCMBIC", 1, c.Error } };
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        if (c.Opens) {
            EXPECT_NO_THROW(comm.Open()) << c.Error;
        } else {
            EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Message(),
                "Error updating DataControlBlock (Error: 5) ");
        }
        EXPECT_EQ(comm.Opened(), c.Opens) << c.Error;
        // Both lines are cleared in one call, and the call is expected even where the device then
        // refuses it.
        EXPECT_TRUE(sys.Called("ioctl TIOCMBIC", TIOCM_DTR | TIOCM_RTS)) << c.Error;
    }
}

// Each step of Open that fails gives its own text and the system's number,
// closes what it opened, and leaves the port ready for the next try.
TEST_F(TCommSeam, FailedOpenStepClosesAndTellsWhich)
{
    struct TCase {
        TScriptedSys::TFailure Failure;
        TCommFault Fault;
    } const cases[] = {
        { { "open", 1, ENOENT }, TCommFault::DeviceAccess },
        { { "open", 1, EBUSY }, TCommFault::DeviceAccess },
        { { "flock", 1, EWOULDBLOCK }, TCommFault::DeviceAccess },
        { { "ioctl TIOCEXCL", 1, EIO }, TCommFault::DeviceAccess },
        { { "fstat", 1, EIO }, TCommFault::InvalidHandle },
        { { "tcgetattr", 1, ENOTTY }, TCommFault::CommTimeouts },
        { { "tcsetattr", 1, EIO }, TCommFault::CommTimeouts },
        { { "tcsetattr", 2, EINVAL }, TCommFault::DataControlBlock },
        { { "tcgetattr", 2, EIO }, TCommFault::DataControlBlock },
        { { "ioctl TIOCMBIC", 1, EIO }, TCommFault::DataControlBlock },
        { { "tcflush", 1, EIO }, TCommFault::Buffers },
    };
    for (const TCase& c : cases) {
        const Text what = c.Failure.Name + " #" + std::to_string(c.Failure.Occurrence);
        TScriptedSys sys;
        sys.Failures = { c.Failure };
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        const ECommError error = CommErrorOf([&] { comm.Open(); });
        EXPECT_EQ(error.Fault(), c.Fault) << what;
        EXPECT_EQ(error.ErrorCode(), c.Failure.Error) << what;
        EXPECT_FALSE(comm.Opened()) << what;
        EXPECT_TRUE(sys.OpenDescriptors.empty()) << what;
        EXPECT_NO_THROW(comm.Open()) << what;
    }
}

// A driver that says yes to tcsetattr but keeps its own values.
TEST_F(TCommSeam, SettingsTheDriverDidNotTakeAreRefused)
{
    void (*const changes[])(termios&) = {
        [](termios& s) { cfsetospeed(&s, B9600); },
        [](termios& s) { s.c_cflag = (s.c_cflag & ~CSIZE) | CS7; },
        [](termios& s) { s.c_cflag |= PARENB; },
    };
    for (auto change : changes) {
        TScriptedSys sys;
        sys.AlterReadBack = change;
        TComm comm(sys);
        comm.SetDeviceName(Board.DevicePath());
        EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Message(),
            "Error updating DataControlBlock (Error: -1) ");
        EXPECT_FALSE(comm.Opened());
        EXPECT_TRUE(sys.OpenDescriptors.empty());
    }
}

// Write reports success only when the bytes are taken and the queue is empty. Running out of time
// gives -1, not an exception.
TEST_F(TCommSeam, WriteWaitsForTheQueueUntilItsTimeout)
{
    struct TCase {
        const char* What;
        std::vector<int> Queue;
        TScriptedSys::TWrites Writes;
        int Result;
    } const cases[] = {
        { "queue drains", { 64, 32, 1, 0 }, TScriptedSys::TWrites::Real, 32 },
        { "bytes taken one by one", {}, TScriptedSys::TWrites::OneByteEach, 32 },
        { "queue never drains", { 4096 }, TScriptedSys::TWrites::Real, -1 },
        { "driver takes nothing", {}, TScriptedSys::TWrites::Stalled, -1 },
        { "every write interrupted", {}, TScriptedSys::TWrites::Interrupted, -1 },
    };
    std::vector<unsigned char> page(32);
    // The values run from 0xE0 to 0xFF without a repeat, so a lost, doubled or swapped byte shows
    // in the comparison.
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<unsigned char>(0xE0 + i);
    // Counts the bytes of successful cases only. Those cases must stay first in the table: the
    // never-draining queue still uses real writes, so its bytes may reach the board uncounted.
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        Sys.Queue = c.Queue;
        Sys.Writes = c.Writes;
        if (!Comm.Opened())
            Comm.Open();
        const auto started = TClock::now();
        EXPECT_EQ(Comm.Write(page.data(), 32), c.Result) << c.What;
        const auto took = TClock::now() - started;
        EXPECT_LT(took, 2s) << c.What;
        if (c.Result == -1) {
            // The lower limit sits 10 ms under the timeout to allow for timing slack, while the 2
            // s above leaves room for a busy machine.
            EXPECT_GE(took, 40ms) << c.What;
        } else {
            sent += 32;
            ASSERT_TRUE(Board.WaitForBytes(sent, 2s)) << c.What;
            const auto received = Board.ReceivedBytes();
            EXPECT_TRUE(std::equal(page.begin(), page.end(), received.end() - 32)) << c.What;
        }
    }
}

TEST_F(TCommSeam, WriteThatCannotStartRaises)
{
    // Write #1 must be the one asked for below, so this also relies on Open writing nothing to the
    // line.
    Sys.Failures = { { "write", 1, EIO } };
    Comm.Open();
    const unsigned char byte = 0x3F;
    EXPECT_EQ(CommErrorOf([&] { Comm.Write(&byte, 1); }).Message(), "Write error (Error: 5) ");
}

TEST_F(TCommSeam, ReadTakesWhatIsThereAndRaisesOnFailure)
{
    Comm.Open();
    ASSERT_TRUE(Board.Send({ 0x23 }));
    unsigned char byte = 0;
    const auto deadline = TClock::now() + 2s;
    // Two interruptions must be absorbed inside Read. The loop is for something else: a result of
    // 0 means that the board's byte has not arrived yet.
    Sys.ReadInterruptions = 2;
    int n = 0;
    while ((n = Comm.Read(&byte, 1)) == 0 && TClock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(byte, 0x23);

    Sys.ReadInterruptions = -1;
    EXPECT_EQ(Comm.Read(&byte, 1), -1); // retried until ReadTimeout, not for ever
    Sys.ReadInterruptions = 0;
    Sys.ReadError = EIO;
    EXPECT_EQ(CommErrorOf([&] { Comm.Read(&byte, 1); }).Message(), "Read error (Error: 5) ");
}

TEST_F(TCommSeam, CloseDropsUnsentOutputAndNeverFails)
{
    Comm.Open();
    Sys.Failures = { { "tcflush", 2, EIO }, { "ioctl TIOCNXCL", 1, EIO }, { "flock", 2, EIO } };
    const std::size_t opened = Sys.Calls.size();
    Comm.Close();
    Comm.Close();
    EXPECT_FALSE(Comm.Opened());
    EXPECT_TRUE(Sys.OpenDescriptors.empty());
    const std::size_t flush = Sys.IndexOf("tcflush", opened);
    const std::size_t close = Sys.IndexOf("close", opened);
    EXPECT_LT(flush, close);
    EXPECT_EQ(Sys.Calls[flush].Arg, TCIOFLUSH);
    EXPECT_TRUE(Sys.Called("flock", LOCK_UN));
    EXPECT_EQ(Sys.IndexOf("close", close + 1), Sys.Calls.size()); // closed once
}

} // namespace
