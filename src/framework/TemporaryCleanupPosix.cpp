#include "framework/TemporaryCleanup.h"

#include <csignal>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int EndingSignals[] = { SIGINT, SIGTERM, SIGHUP };
struct sigaction Previous[std::size(EndingSignals)];

void OnEndingSignal(int signal)
{
    RemoveHeldTemporaries();
    // The handler was reset on entry: the signal now ends the program.
    ::raise(signal);
}

} // namespace

void RemoveHeldTemporaries() noexcept
{
    // unlink is async-signal-safe; so is walking the held paths.
    ForEachHeldTemporary([](const char* path) { ::unlink(path); });
}

TTemporaryCleanup::TTemporaryCleanup()
{
    struct sigaction action { };
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND); // unsigned, for an int field
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &action, &Previous[i]);
}

TTemporaryCleanup::~TTemporaryCleanup()
{
    for (size_t i = 0; i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &Previous[i], nullptr);
}

