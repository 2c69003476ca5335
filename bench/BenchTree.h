#pragma once

// What the scan benchmarks share: a tree of 20,000 files in 2,000
// directories, and the median time of a step.
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

inline double MedianSeconds(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// 40 top directories with 49 below each: 2,000 directories, 10 files in
// each. 256 slots for 20,000 names: all but a few hundred are unreachable.
inline void MakeTree(const std::string& root)
{
    for (int top = 0; top < 40; ++top) {
        const std::string t = root + "/d" + std::to_string(top);
        ::mkdir(t.c_str(), 0777);
        for (int sub = 0; sub < 50; ++sub) {
            const std::string dir = sub == 49 ? t : t + "/s" + std::to_string(sub);
            ::mkdir(dir.c_str(), 0777);
            for (int f = 0; f < 10; ++f) {
                const std::string name
                    = dir + "/page" + std::to_string(f) + (f % 2 ? ".htm" : ".gif");
                ::close(::open(name.c_str(), O_CREAT | O_WRONLY, 0644));
            }
        }
    }
}
