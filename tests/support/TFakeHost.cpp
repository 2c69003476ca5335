/*
 * Turns calls on the download window into entries in Log, in the order they come, and keeps the
 * state they would leave. The two hooks run after their call has been recorded, so whatever a hook
 * triggers appears later in Log.
 */
#include "support/TFakeHost.h"

void TFakeHost::ShowError(const ::Text& text, const ::Text& detail)
{
    Log.push_back("error " + text);
    Boxes.push_back({ TKind::Error, text, detail });
}

void TFakeHost::ShowInformation(const ::Text& text)
{
    Log.push_back("information " + text);
    Boxes.push_back({ TKind::Information, text });
}

void TFakeHost::SetHourglass(bool busy)
{
    Log.push_back(busy ? "hourglass" : "default cursor");
    Hourglass = busy;
}

void TFakeHost::SetProgressMax(int max)
{
    Log.push_back("max " + std::to_string(max));
    Max = max;
}

void TFakeHost::SetProgressPosition(int position)
{
    Log.push_back("position " + std::to_string(position));
    Position = position;
}

void TFakeHost::StepProgress()
{
    Log.push_back("step");
    // A step at the maximum is logged but does not move the position.
    if (Position < Max)
        ++Position;
}

void TFakeHost::ProcessMessages()
{
    Log.push_back("pump");
    ++Pumps;
    // An empty std::function would throw when called, so an unset hook is skipped.
    if (OnProcessMessages)
        OnProcessMessages();
}

void TFakeHost::SetBuildEnabled(bool enabled)
{
    Log.push_back(enabled ? "build on" : "build off");
    BuildEnabled = enabled;
}

void TFakeHost::Sleep(int milliseconds)
{
    Log.push_back("sleep " + std::to_string(milliseconds));
    Sleeps.push_back(milliseconds);
    if (OnSleep)
        OnSleep(milliseconds);
}
