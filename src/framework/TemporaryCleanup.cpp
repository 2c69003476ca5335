#include "framework/TemporaryCleanup.h"

#include "framework/FileReplacement.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// A few writes at once at most: the window's Test.dat, a build's output, a
// send's copy.
constexpr int HeldCount = 8;

// Longer paths are not held; the system refuses most of them anyway.
constexpr size_t HeldPathMax = 4096;

// 0: free, 1: being filled or emptied, 2: holds a path.
struct THeld {
    std::atomic<int> State { 0 };
    char Path[HeldPathMax] = {};
};

THeld Held[HeldCount];

} // namespace

void HoldTemporary(const Text& path) noexcept
{
    if (path.size() >= HeldPathMax)
        return;
    for (THeld& held : Held) {
        int free = 0;
        if (!held.State.compare_exchange_strong(free, 1))
            continue;
        std::memcpy(held.Path, path.c_str(), path.size() + 1);
        held.State.store(2);
        return;
    }
}

void ReleaseTemporary(const Text& path) noexcept
{
    for (THeld& held : Held) {
        int holding = 2;
        if (std::strcmp(held.Path, path.c_str()) != 0
            || !held.State.compare_exchange_strong(holding, 1))
            continue;
        held.Path[0] = '\0';
        held.State.store(0);
        return;
    }
}

void ForEachHeldTemporary(void (*action)(const char* path)) noexcept
{
    for (THeld& held : Held)
        if (held.State.load() == 2)
            action(held.Path);
}

bool IsTemporaryFor(std::string_view name, std::string_view base)
{
    const std::string_view stem = base.substr(0, MaxBaseInTemporary);
    if (!name.starts_with('.') || name.size() < stem.size() + 6 || !name.ends_with(".tmp"))
        return false;
    name.remove_prefix(1);
    if (!name.starts_with(stem) || name[stem.size()] != '.')
        return false;
    // run-counter-ticks, as CreateBeside numbers them
    const std::string_view number = name.substr(stem.size() + 1, name.size() - stem.size() - 5);
    return !number.empty() && std::count(number.begin(), number.end(), '-') == 2
        && number.find_first_not_of("0123456789-") == std::string_view::npos;
}
