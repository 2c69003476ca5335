#pragma once

#include "TQuietHost.h"
#include "board/TEeprom.h"
#include "board/TPseudoTerminal.h"
#include "board/TVirtualBoard.h"
#include "framework/Sleep.h"
#include "framework/Text.h"
#include "image/SiteImage.h"
#include "support/TFixtureTree.h"

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// A virtual board of a given EEPROM size on a thread of its own, no web side.
class TBenchBoard {
public:
    explicit TBenchBoard(int size)
        : FEeprom(size)
        , FBoard(FEeprom, nullptr, FLine, {})
    {
        if (::pipe2(FStop, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        FThread = std::thread([this] { FBoard.Run(FStop[0], nullptr); });
    }
    ~TBenchBoard() { Stop(); }

    const Text& Device() const { return FLine.DeviceName(); }

    // The EEPROM once the line has gone quiet and the board has stopped.
    Text StoppedEeprom()
    {
        SleepMilliseconds(300);
        Stop();
        return Text(
            reinterpret_cast<const char*>(FEeprom.Memory()), static_cast<size_t>(FEeprom.Size()));
    }

private:
    void Stop()
    {
        if (!FThread.joinable())
            return;
        (void)!::write(FStop[1], "x", 1);
        FThread.join();
        ::close(FStop[0]);
        ::close(FStop[1]);
    }

    TEeprom FEeprom;
    TPseudoTerminal FLine;
    TVirtualBoard FBoard;
    int FStop[2] = { -1, -1 };
    std::thread FThread;
};

// A site of about 3 KB in four files, built as the window builds it.
inline TSiteImage SmallSite(TFixtureTree& tree)
{
    tree.File("site/index.html", "<html><body>" + Text(1500, 'i') + "</body></html>");
    tree.File("site/style.css", Text(800, 'c'));
    tree.File("site/img/logo.gif", Text(500, 'g'));
    tree.File("site/404.html", "<p>" + Text(200, 'n') + "</p>");
    return BuildSite(tree.Path("site"));
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
