#pragma once

#include "TQuietHost.h"
#include "framework/Sleep.h"
#include "framework/Text.h"
#include "image/SiteImage.h"
#include "protocol/QvProtocol.h"
#include "support/Bytes.h"
#include "support/TBoardThread.h"
#include "support/TFixtureTree.h"

#include <chrono>
#include <thread>

// A virtual board of a given EEPROM size on a thread of its own, no web side
// and no log.
class TBenchBoard : public TBoardThread {
public:
    // eepromFile: what the board starts with; empty for a blank EEPROM in memory.
    explicit TBenchBoard(int size, const Text& eepromFile = {})
        : TBoardThread({ .Size = size, .EepromFile = eepromFile, .Quiet = true })
    {
    }

    // The EEPROM once the line has gone quiet and the board has stopped.
    Text StoppedEeprom()
    {
        SleepMilliseconds(300);
        Stop();
        return Eeprom();
    }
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

// A download's window that also waits what the real line takes to carry a
// page: 35 bytes at 57600 baud, 10 bits each, 6.08 ms, which the virtual
// board's pseudo-terminal does not. With the 20 ms pause a page takes 26.08 ms.
class TLinePacedHost : public TQuietHost {
public:
    void Sleep(int milliseconds) override
    {
        if (milliseconds == QvProtocol::PagePause)
            std::this_thread::sleep_for(std::chrono::microseconds(6076));
        TQuietHost::Sleep(milliseconds);
    }
};
