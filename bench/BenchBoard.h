#pragma once

#include "TQuietHost.h"
#include "framework/Sleep.h"
#include "framework/Text.h"
#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/TBoardThread.h"
#include "support/TFixtureTree.h"

#include <chrono>

// A virtual board of a given EEPROM size on a thread of its own, no web side
// and no log.
class TBenchBoard : public TBoardThread {
public:
    explicit TBenchBoard(int size)
        : TBoardThread({ .Size = size, .Quiet = true })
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
