#include "cli/ProgressText.h"

#include "image/LoadTime.h"
#include "protocol/QvProtocol.h"

#include <cstdio>

namespace {

constexpr int BarWidth = 30;

Text Duration(double seconds)
{
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

Text ProgressText(int pages, int max, double elapsedSeconds)
{
    const int filled = max > 0 ? pages * BarWidth / max : 0;
    const double rate = elapsedSeconds > 0 ? pages / elapsedSeconds : 0;
    Text line = "[" + Text(static_cast<size_t>(filled), '#')
        + Text(static_cast<size_t>(BarWidth - filled), '.') + "] " + std::to_string(pages) + "/"
        + std::to_string(max) + " pages";
    if (rate > 0) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.0f", rate * QvProtocol::PageSize);
        line += "  " + Text(speed) + " B/s  " + Duration((max - pages) / rate) + " left";
    }
    return line;
}

Text WritingText(int pages)
{
    // The seconds as the budget line gives them, so both say the same; a
    // load by what the board holds has no other line that gives them.
    return "Writing " + std::to_string(pages) + (pages == 1 ? " page of " : " pages of ")
        + std::to_string(QvProtocol::PageSize) + " bytes, " + LoadSeconds(pages);
}

Text PagesText(int pages, int max)
{
    return "pages " + std::to_string(pages) + "/" + std::to_string(max);
}
