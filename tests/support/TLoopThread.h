#pragma once

#include <functional>
#include <system_error>
#include <thread>
#include <unistd.h>

// A loop on a thread of its own, stopped through a pipe: the loop gets the
// pipe's read end and returns once that turns readable. Stop() (or the end of
// the object) signals it, joins the thread and closes both ends, so that a
// test that ends early leaves no thread or descriptor behind.
class TLoopThread {
public:
    explicit TLoopThread(std::function<void(int stopHandle)> loop)
    {
        if (::pipe(FStop) != 0) {
            FStop[0] = FStop[1] = -1;
            return;
        }
        try {
            FThread = std::thread(std::move(loop), FStop[0]);
        } catch (const std::system_error&) {
            CloseAll();
        }
    }
    ~TLoopThread() { Stop(); }
    TLoopThread(const TLoopThread&) = delete;
    TLoopThread& operator=(const TLoopThread&) = delete;

    // Whether the loop was started and has not been stopped yet; false when
    // the pipe or the thread could not be made.
    bool Running() const { return FThread.joinable(); }

    // Stops the loop and waits for it. False when the stop could not be
    // written to the pipe; closing its end then wakes the loop all the same.
    bool Stop()
    {
        if (!FThread.joinable())
            return true;
        const bool written = ::write(FStop[1], "x", 1) == 1;
        if (!written) {
            ::close(FStop[1]);
            FStop[1] = -1;
        }
        FThread.join();
        CloseAll();
        return written;
    }

private:
    void CloseAll()
    {
        for (int& end : FStop) {
            if (end >= 0)
                ::close(end);
            end = -1;
        }
    }

    int FStop[2] = { -1, -1 };
    std::thread FThread;
};
