#include "cli/TConsoleHost.h"

#include "cli/Commands.h"
#include "cli/StopSignals.h"

#include "download/QvProtocol.h"
#include "framework/Sleep.h"
#include <cstdio>
#include <string>

namespace {

constexpr int BarWidth = 30;
constexpr auto RedrawEvery = std::chrono::milliseconds(100);

Text Duration(double seconds)
{
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

TConsoleHost::TConsoleHost(bool bar)
    : FBar(bar)
{
}

void TConsoleHost::ShowError(const Text& text)
{
    EndBar();
    PrintError(text);
}

void TConsoleHost::ShowInformation(const Text& text)
{
    EndBar();
    PrintLine(text);
    std::fflush(stdout);
}

void TConsoleHost::SetProgressMax(int max)
{
    FMax = max;
    FPages = 0;
    FNextQuarter = 1;
    FStart = FLastDraw = TClock::now();
    if (FBar)
        DrawBar(true);
    else
        PrintError("Writing " + std::to_string(max) + " pages of "
            + std::to_string(QvProtocol::PageSize) + " bytes");
}

void TConsoleHost::StepProgress()
{
    ++FPages;
    if (FBar) {
        DrawBar(FPages == FMax);
        return;
    }
    // Plain lines for logs: one at each quarter.
    while (FMax > 0 && FNextQuarter <= 4 && FPages * 4 >= FMax * FNextQuarter) {
        PrintError("pages " + std::to_string(FPages) + "/" + std::to_string(FMax));
        ++FNextQuarter;
    }
}

bool TConsoleHost::Terminated() const
{
    return StopRequested();
}

void TConsoleHost::Sleep(int milliseconds)
{
    SleepMilliseconds(milliseconds);
}

void TConsoleHost::DrawBar(bool force)
{
    const auto now = TClock::now();
    if (!force && now - FLastDraw < RedrawEvery)
        return;
    FLastDraw = now;

    const int filled = FMax > 0 ? FPages * BarWidth / FMax : 0;
    const double elapsed = std::chrono::duration<double>(now - FStart).count();
    const double rate = elapsed > 0 ? FPages / elapsed : 0;
    Text line = "\r[" + Text(filled, '#') + Text(BarWidth - filled, '.') + "] "
        + std::to_string(FPages) + "/" + std::to_string(FMax) + " pages";
    if (rate > 0) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.0f", rate * QvProtocol::PageSize);
        line += "  " + Text(speed) + " B/s  " + Duration((FMax - FPages) / rate) + " left";
    }
    line += "\x1b[K";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    FBarShown = true;
}

void TConsoleHost::EndBar()
{
    if (!FBarShown)
        return;
    FBarShown = false;
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
