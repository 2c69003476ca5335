#pragma once
// The argument vector posix_spawnp takes: argv's strings, then a null.

#include "framework/Text.h"

#include <vector>

inline std::vector<char*> SpawnArguments(const std::vector<Text>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const Text& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str())); // posix_spawnp does not write them
    args.push_back(nullptr);
    return args;
}
