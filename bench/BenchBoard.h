#pragma once

#include "TQuietHost.h"
#include "board/TEeprom.h"
#include "board/TPseudoTerminal.h"
#include "board/TVirtualBoard.h"
#include "framework/Sleep.h"
#include "framework/Text.h"
#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"
#include "support/TLoopThread.h"

#include <chrono>
#include <stdexcept>

// A virtual board of a given EEPROM size on a thread of its own, no web side.
class TBenchBoard {
public:
    explicit TBenchBoard(int size)
        : FEeprom(size)
        , FBoard(FEeprom, nullptr, FLine, {})
        , FLoop([this](int stopHandle) { FBoard.Run(stopHandle, nullptr); })
    {
        if (!FLoop.Running())
            throw std::runtime_error("no board thread");
    }

    const Text& Device() const { return FLine.DeviceName(); }

    // The EEPROM once the line has gone quiet and the board has stopped.
    Text StoppedEeprom()
    {
        SleepMilliseconds(300);
        FLoop.Stop();
        return Bytes(FEeprom.Memory(), FEeprom.Size());
    }

private:
    TEeprom FEeprom;
    TPseudoTerminal FLine;
    TVirtualBoard FBoard;
    TLoopThread FLoop; // last: stopped first, while the board still exists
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
