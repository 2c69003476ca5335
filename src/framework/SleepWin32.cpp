#include "framework/Sleep.h"

#include <windows.h>

// Windows' default timer ticks every 15.6 ms, so a plain Sleep(20) lasts
// 31 ms. A high-resolution waitable timer (Windows 10 1803 on) ends a wait on
// time without changing the whole system's tick; before that, timeBeginPeriod(1)
// does, and is taken once for the life of the program.

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// One timer per thread, made on the first sleep and kept; null when the
// system has no high-resolution timers.
HANDLE ThreadTimer()
{
    struct TTimer {
        HANDLE Handle = ::CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        ~TTimer()
        {
            if (Handle)
                ::CloseHandle(Handle);
        }
    };
    thread_local TTimer timer;
    return timer.Handle;
}

// Loaded by name so that the program imports no winmm.dll for a fallback
// that new systems never take.
void RaiseSystemTimerResolution()
{
    static const bool done = [] {
        if (const HMODULE winmm = ::LoadLibraryW(L"winmm.dll")) {
            using TTimeBeginPeriod = unsigned(WINAPI*)(unsigned);
            if (const auto begin = reinterpret_cast<TTimeBeginPeriod>(
                    reinterpret_cast<void*>(::GetProcAddress(winmm, "timeBeginPeriod"))))
                begin(1);
        }
        return true;
    }();
    (void)done;
}

} // namespace

void TightenTimerSlack() noexcept
{
    if (!ThreadTimer())
        RaiseSystemTimerResolution();
}

void SleepMilliseconds(int milliseconds)
{
    if (const HANDLE timer = ThreadTimer()) {
        LARGE_INTEGER due {};
        due.QuadPart = -10000LL * milliseconds; // relative, in 100 ns
        if (::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            ::WaitForSingleObject(timer, INFINITE);
            return;
        }
    }
    ::Sleep(static_cast<DWORD>(milliseconds));
}
