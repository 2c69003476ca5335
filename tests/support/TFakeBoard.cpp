/*
 * Plays a serial device on the master side of a pseudo-terminal while a background thread records
 * what is written to the slave side. The thread sleeps in poll on the master and on a wake pipe.
 * Callers set a byte count or the quit flag under FLock, then write to that pipe; the thread
 * applies what is due and notifies FChanged, where waiting callers sleep. Once the thread runs, it
 * alone closes the master until the destructor has joined it.
 */
#include "support/TFakeBoard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr unsigned char Probe = 0x3F;
constexpr unsigned char PageWrite = 0x57;
// A page write is followed by 34 bytes that Take counts off without looking for a probe in them.
constexpr std::size_t PageWriteTail = 2 + 32; // address, data

// ORs the new flags into those already set, so the others survive; a 0 leaves that set as it was.
bool AddFlags(int fd, int fdFlags, int statusFlags)
{
    return ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | fdFlags) == 0
        && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | statusFlags) == 0;
}

} // namespace

TFakeBoard::TFakeBoard(TReply reply)
    : FReply(std::move(reply))
{
    std::array<char, 128> name {};
    // The chain stops at the first failure, and descriptors not reached keep their -1. Only the
    // master is made non-blocking: Send relies on EAGAIN to keep its deadline.
    const bool made = ::openpty(&FMaster, &FSlave, nullptr, nullptr, nullptr) == 0
        && ::ttyname_r(FSlave, name.data(), name.size()) == 0
        && AddFlags(FMaster, FD_CLOEXEC, O_NONBLOCK) && AddFlags(FSlave, FD_CLOEXEC, 0)
        && ::pipe2(FWake, O_CLOEXEC | O_NONBLOCK) == 0;
    if (!made) {
        // The destructor does not run when the constructor throws, so what was opened is closed
        // here.
        CloseAll();
        throw std::runtime_error("fake board: no pseudo-terminal");
    }
    FDevicePath = name.data();
    // Started last, since Run uses the descriptors at once.
    FReader = std::thread(&TFakeBoard::Run, this);
}

TFakeBoard::~TFakeBoard()
{
    {
        // The flag must be set before the wake, or the thread could look, find nothing and sleep
        // again. The descriptors stay open until the join because the thread polls them.
        std::lock_guard lock(FLock);
        FQuit = true;
    }
    Wake();
    FReader.join();
    CloseAll();
}

void TFakeBoard::CloseAll()
{
    // A descriptor may be -1 already, after a failed constructor or after ApplyDue closed the
    // master; such ones are skipped.
    for (int* fd : { &FMaster, &FSlave, &FWake[0], &FWake[1] }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::vector<unsigned char> TFakeBoard::ReceivedBytes() const
{
    std::lock_guard lock(FLock);
    return FReceived;
}

bool TFakeBoard::WaitForBytes(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(FLock);
    // Returns at once when the count is already there; otherwise each ApplyDue wakes it to look
    // again.
    return FChanged.wait_for(lock, timeout, [&] { return FReceived.size() >= count; });
}

termios TFakeBoard::LineSettings() const
{
    // Settings belong to the terminal, not to one descriptor, so the board's own slave descriptor
    // shows what another opener set.
    termios settings {};
    if (::tcgetattr(FSlave, &settings) != 0)
        throw std::runtime_error("fake board: the line is gone");
    return settings;
}

bool TFakeBoard::WaitForUnread(std::size_t count, std::chrono::milliseconds timeout) const
{
    const auto deadline = TClock::now() + timeout;
    for (;;) {
        // Nothing signals a change of this count, so it is sampled every millisecond. The count is
        // tested before the deadline, so a zero timeout still gets one look.
        int unread = 0;
        if (::ioctl(FSlave, TIOCINQ, &unread) != 0)
            return false;
        if (static_cast<std::size_t>(unread) >= count)
            return true;
        if (TClock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool TFakeBoard::Exclusive() const
{
    int exclusive = 0;
    if (::ioctl(FSlave, TIOCGEXCL, &exclusive) != 0)
        throw std::runtime_error("fake board: the line is gone");
    return exclusive != 0;
}

bool TFakeBoard::Send(const std::vector<unsigned char>& bytes)
{
    const auto deadline = TClock::now() + std::chrono::seconds(1);
    std::lock_guard lock(FLock); // the reader thread closes the master on Vanish
    std::size_t sent = 0;
    while (sent < bytes.size() && FMaster >= 0 && TClock::now() < deadline) {
        // May take only part of the bytes; the next round goes on from sent.
        const ssize_t n = ::write(FMaster, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            // The terminal has no room now. The wait is 10 ms at most, so that the deadline is
            // checked again.
            pollfd room { FMaster, POLLOUT, 0 };
            ::poll(&room, 1, 10);
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
    }
    return sent == bytes.size();
}

void TFakeBoard::Vanish(std::size_t afterBytes)
{
    Schedule(FVanishAt, afterBytes, &TFakeBoard::IsVanished);
}

void TFakeBoard::StopReading(std::size_t afterBytes)
{
    Schedule(FStopAt, afterBytes, &TFakeBoard::IsNotReading);
}

void TFakeBoard::HoldLine(std::size_t afterBytes)
{
    Schedule(FHoldAt, afterBytes, &TFakeBoard::IsHeld);
}

// The reader thread acts on every change, so a call that is due already waits
// for it rather than racing it for the master side.
void TFakeBoard::Schedule(std::size_t& at, std::size_t afterBytes, bool (TFakeBoard::*done)() const)
{
    std::unique_lock lock(FLock);
    at = afterBytes;
    const bool due = FReceived.size() >= afterBytes;
    Wake();
    // The wait gives up the lock, which the reader thread needs to act. With 10 bytes received, a
    // count of 10 or less is due and waits here; 11 returns at once and happens later.
    if (due)
        FChanged.wait_for(lock, std::chrono::seconds(5), [&] { return (this->*done)(); });
}

void TFakeBoard::Wake()
{
    const char token = 0;
    [[maybe_unused]] const ssize_t n = ::write(FWake[1], &token, 1); // a full pipe wakes as well
}

void TFakeBoard::Run()
{
    std::array<unsigned char, 4096> buffer {};
    for (;;) {
        bool reading = false;
        std::size_t limit = 0;
        {
            std::lock_guard lock(FLock);
            // Comes before the flags are tested, so a Vanish that has just been scheduled closes
            // the master and ends the thread in the same round.
            ApplyDue();
            if (FQuit || FVanished)
                return;
            reading = FReading;
            limit = ReadLimit(buffer.size());
        }
        // A board that does not read does not watch the master at all.
        pollfd fds[2] = { { FWake[0], POLLIN, 0 }, { reading ? FMaster : -1, POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0)
            continue; // EINTR; nothing else can fail with these descriptors
        // The pipe is emptied, or poll would return at once for ever. It is non-blocking, so the
        // last read fails instead of waiting.
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(FWake[0], drain, sizeof drain) > 0) { }
        }
        if (!reading || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::read(FMaster, buffer.data(), limit);
        if (n > 0) {
            Take(buffer.data(), static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            std::lock_guard lock(FLock);
            FReading = false; // nothing more will come; do not spin on it
            FChanged.notify_all();
        }
    }
}

// Reads stop at the next count that triggers something, so it happens
// exactly after that byte.
std::size_t TFakeBoard::ReadLimit(std::size_t bufferSize) const
{
    std::size_t limit = bufferSize;
    // Counts already reached are passed over, as they would give a limit of 0. With 100 bytes
    // received, a stop at 110 and a vanish at 130, the next read takes at most 10.
    for (std::size_t at : { FVanishAt, FStopAt, FHoldAt })
        if (at != Never && at > FReceived.size())
            limit = std::min(limit, at - FReceived.size());
    return limit;
}

// Runs on the reader thread with FLock held. Never is the largest count, so an event not asked for
// does not come due.
void TFakeBoard::ApplyDue()
{
    const std::size_t count = FReceived.size();
    // FVanished keeps the master from being closed twice, and rules out a hold below.
    if (FVanishAt <= count && !FVanished) {
        ::close(FMaster);
        FMaster = -1;
        FVanished = true;
        FReading = false;
    }
    if (FHoldAt <= count && !FHeld && !FVanished) {
        ::tcflow(FSlave, TCOOFF);
        FHeld = true;
        FReading = false;
    }
    if (FStopAt <= count)
        FReading = false;
    FChanged.notify_all();
}

// FPageLeft lives on between calls, so a page split over several reads is still followed. After a
// 0x57 the next 34 bytes are data, and the 35th is read as a command again.
void TFakeBoard::Take(const unsigned char* bytes, std::size_t count)
{
    std::lock_guard lock(FLock);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char byte = bytes[i];
        FReceived.push_back(byte);
        // Like the board, answer a probe only between commands, never to a
        // 0x3F inside a page.
        if (FPageLeft > 0)
            --FPageLeft;
        else if (byte == PageWrite)
            FPageLeft = PageWriteTail;
        else if (byte == Probe && !FReply.Bytes.empty()) {
            [[maybe_unused]] const ssize_t n
                = ::write(FMaster, FReply.Bytes.data(), FReply.Bytes.size());
        }
    }
    ApplyDue(); // before anyone waiting for these bytes can look
}

// Compares member by member, so padding in the structure cannot make equal settings differ.
bool SameLineSettings(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag
        && a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0
        && cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}
