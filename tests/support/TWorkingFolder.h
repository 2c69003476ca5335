#pragma once

#include "support/TFixtureTree.h"

#include <filesystem>

// Works in folder while it lives, then goes back to the working folder it
// found.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const Text& folder)
        : FFound(std::filesystem::current_path())
    {
        std::filesystem::current_path(FixturePath(folder));
    }
    ~TWorkingFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(FFound, ignored);
    }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    std::filesystem::path FFound;
};
